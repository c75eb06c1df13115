#pragma once
// The clipboard bridge of the web build. This native build has no browser: every entry point
// does nothing (the system clipboard is reached through CopyAndPasteService).
#include <string>

class BrowserClipboard {
public:
    // Names the receiving object and its cut/copy and paste callbacks.
    static void Init(const std::string& objectName, const std::string& cutCopyCallback,
                     const std::string& pasteCallback) {
        (void)objectName;
        (void)cutCopyCallback;
        (void)pasteCallback;
    }
    // Hands a text copied in the client to the browser.
    static void PassCopyToBrowser(const std::string& text) { (void)text; }
    // Copies a text to the browser's clipboard.
    static void CopyToBrowser(const std::string& text) { (void)text; }
};
