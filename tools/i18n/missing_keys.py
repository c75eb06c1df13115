#!/usr/bin/env python3
"""Lists what the packaged language files lack.

For every language file beside EN.json it prints the English keys that have no text in that
language, keys that English does not have, and texts whose placeholders ({0}), colour tags or
plural groups ([a|b]) differ from the English text. It also prints the names used by the
packaged game data that have no English text.

    tools/i18n/missing_keys.py                 # report; exit status 1 when anything is missing
    tools/i18n/missing_keys.py --keys-only     # only the missing keys, "CODE<TAB>key<TAB>English"
    tools/i18n/missing_keys.py --sort          # also rewrite the translated files in key order
    tools/i18n/missing_keys.py --export DIR    # write DIR/ES.json... holding each language's missing
                                               # keys with their English texts, to be translated
    tools/i18n/missing_keys.py --import FILE   # merge a translated export (FILE named CODE.json,
                                               # {key: text}) into that language, in key order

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


def import_texts(lang_dir, file_name):
    """Merges {key: text} from FILE into the language file of the same name; refuses keys that
    English does not have and texts that break the English placeholders or plural groups."""
    english = load(os.path.join(lang_dir, "EN.json"))["translations"]
    path = os.path.join(lang_dir, os.path.basename(file_name))
    if os.path.basename(file_name) == "EN.json" or not os.path.exists(path):
        print(f"{file_name}: name it after a translated language file in {lang_dir}")
        return 2
    with open(file_name, encoding="utf-8") as f:
        texts = json.load(f)
    if not isinstance(texts, dict):
        print(f"{file_name}: expected an object from key to text")
        return 2
    refused = [k for k, v in texts.items()
               if k not in english or not isinstance(v, str) or not v or not same_shape(english[k], v)]
    for key in refused:
        print(f"refused {key}: not an English key, empty, or other placeholders or plural groups")
    doc = load(path)
    doc["translations"].update({k: v for k, v in texts.items() if k not in refused})
    write_sorted(path, doc)
    print(f"{os.path.basename(path)}: {len(texts) - len(refused)} texts merged, {len(refused)} refused")
    return 1 if refused else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--languages", default=LANG_DIR, help="folder of the language files")
    parser.add_argument("--data", default=GAME_DATA, help="packaged game data")
    parser.add_argument("--keys-only", action="store_true", help="print only missing keys")
    parser.add_argument("--sort", action="store_true", help="rewrite translated files sorted by key")
    parser.add_argument("--export", metavar="DIR", help="write the missing keys of each language to DIR")
    parser.add_argument("--import", dest="import_file", metavar="FILE", help="merge translated texts")
    args = parser.parse_args()

    if args.import_file:
        return import_texts(args.languages, args.import_file)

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
        if args.export and missing:
            os.makedirs(args.export, exist_ok=True)
            with open(os.path.join(args.export, file_name), "w", encoding="utf-8") as f:
                json.dump({k: english[k] for k in missing}, f, ensure_ascii=False, indent=2)
                f.write("\n")

    if out:
        print("\n".join(out))
    if not args.keys_only:
        print("OK: nothing missing" if problems == 0 else
              f"{problems} problems; to fill them: --export DIR, translate the files, --import DIR/CODE.json")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
