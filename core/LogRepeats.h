#pragma once
// The repeat rule of the log holds back lines identical to one written less than a second ago
// and writes their count with the next such line. When no such line comes, the count is written
// here: the app calls this every second and at quit.

// Writes the held counts whose second is over, or every held count with `all`.
void FlushLogRepeats(bool all = false) noexcept;
