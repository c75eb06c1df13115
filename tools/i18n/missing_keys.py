#!/usr/bin/env python3
"""Lists what the packaged language files lack.

For every language file beside EN.json it prints the English keys that have no text in that
language, keys that English does not have, and texts whose placeholders ({0}), colour tags or
plural groups ([a|b]) differ from the English text. It also prints the names used by the
packaged game data that have no English text.

    tools/i18n/missing_keys.py                 # report; exit status 1 when anything is missing
    tools/i18n/missing_keys.py --keys-only     # only the missing keys, "CODE<TAB>key<TAB>English"
    tools/i18n/missing_keys.py --sort          # also rewrite the translated files in key order

Standard library only; safe to run again at any time.
"""

import argparse
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LANG_DIR = os.path.join(ROOT, "resources", "Localization", "Languages")
GAME_DATA = os.path.join(ROOT, "resources", "Data", "Moltrane-data", "game.json")

# Record lists of the game data whose `name` is a localization key.
NAMED_LISTS = ["maps", "tasks", "sabotageTask", "cosmetics", "emoteDances", "pets", "packs",
               "ventsAnimations", "avatarImages", "fishingItems"]
MAP_TEMPLATE_FIELDS = ["votedTemplated", "noVotedTemplated", "ufoTemplate"]

PLACEHOLDER = re.compile(r"\{(\d+)(?:[,:][^}]*)?\}")
TAG = re.compile(r"</?[a-zA-Z]+(?:=[^>]*)?>")
GROUP = re.compile(r"\[(.*?)\]")


def normalise(key):
    return key.strip().lower().replace(" ", "_")


def load(path):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    if not isinstance(doc, dict) or not isinstance(doc.get("translations"), dict):
        raise ValueError(f"{path}: expected {{\"code\", \"translations\": {{...}}}}")
    return doc


def shape(text):
    """What a translation must keep from the English text."""
    placeholders = sorted(set(PLACEHOLDER.findall(text)))
    tags = sorted(re.sub(r"=.*", "", t) for t in TAG.findall(text))
    groups = [g.count("|") for g in GROUP.findall(text) if "|" in g]
    return placeholders, tags, groups


def same_shape(english, text):
    """Same placeholders and tags; the same plural groups, or none for a language without plurals
    (each integer argument resolves the next group, so an extra group would be shown raw)."""
    en_placeholders, en_tags, en_groups = shape(english)
    placeholders, tags, groups = shape(text)
    return placeholders == en_placeholders and tags == en_tags and groups in (en_groups, [])


def data_keys(path):
    """(key, where) for every localization key named by the packaged game data."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    keys = []
    for list_name in NAMED_LISTS:
        for i, record in enumerate(data.get(list_name) or []):
            if not isinstance(record, dict):
                continue
            where = f"{list_name}[{i}]"
            fields = ["name"]
            if list_name in ("tasks", "sabotageTask"):
                fields.append("description")
            if list_name == "maps":
                fields += MAP_TEMPLATE_FIELDS
            for field in fields:
                value = record.get(field)
                if isinstance(value, str) and value:
                    keys.append((normalise(value), f"{where}.{field}"))
            for j, action in enumerate(record.get("actions") or []):
                value = action.get("description") if isinstance(action, dict) else None
                if isinstance(value, str) and value:
                    keys.append((normalise(value), f"{where}.actions[{j}].description"))
    return keys


def write_sorted(path, doc):
    ordered = {"code": doc.get("code"), "translations": dict(sorted(doc["translations"].items()))}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(ordered, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--languages", default=LANG_DIR, help="folder of the language files")
    parser.add_argument("--data", default=GAME_DATA, help="packaged game data")
    parser.add_argument("--keys-only", action="store_true", help="print only missing keys")
    parser.add_argument("--sort", action="store_true", help="rewrite translated files sorted by key")
    args = parser.parse_args()

    english = load(os.path.join(args.languages, "EN.json"))["translations"]
    problems = 0
    out = []

    missing_data = {}
    for key, where in data_keys(args.data):
        if not english.get(key):
            missing_data.setdefault(key, where)
    if missing_data and not args.keys_only:
        out.append(f"EN: {len(missing_data)} game data names without an English text")
        out += [f"  {key}\t(from {where})" for key, where in sorted(missing_data.items())]
    problems += len(missing_data)

    for file_name in sorted(os.listdir(args.languages)):
        if not file_name.endswith(".json") or file_name == "EN.json":
            continue
        path = os.path.join(args.languages, file_name)
        doc = load(path)
        code = doc.get("code") or file_name[:-5]
        texts = doc["translations"]
        missing = [k for k in english if english[k] and not texts.get(k)]
        extra = [k for k in texts if k not in english]
        unnormalised = [k for k in texts if k != normalise(k)]
        mismatched = [k for k in english if texts.get(k) and not same_shape(english[k], texts[k])]
        problems += len(missing) + len(extra) + len(unnormalised) + len(mismatched)
        if args.keys_only:
            out += [f"{code}\t{k}\t{json.dumps(english[k], ensure_ascii=False)}" for k in missing]
        else:
            out.append(f"{code}: {len(texts)} texts, {len(missing)} missing, {len(extra)} not in EN, "
                       f"{len(mismatched)} with other placeholders, tags or plural groups")
            out += [f"  missing   {k}\t{json.dumps(english[k], ensure_ascii=False)}" for k in missing]
            out += [f"  not in EN {k}" for k in extra]
            out += [f"  not normalised {k}" for k in unnormalised]
            out += [f"  shape     {k}\tEN {json.dumps(english[k], ensure_ascii=False)}"
                    f"\t{code} {json.dumps(texts[k], ensure_ascii=False)}" for k in mismatched]
        if args.sort:
            write_sorted(path, doc)

    if out:
        print("\n".join(out))
    if not args.keys_only:
        print("OK: nothing missing" if problems == 0 else f"{problems} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
