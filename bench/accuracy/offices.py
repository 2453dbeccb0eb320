#!/usr/bin/env python3
"""The office part of the accuracy benchmark: named places from real public
lists (../shared/data/real-lists or --lists) looked up the way the batch search
does (by office name first, by address when no office is found), scored per
source, with every row where list and program disagree written out.

offices.csv: the list gives a business office's own code. A row is correct
when the answer is that code; otherwise it is "***", "---", the town's code
(the office lookup found nothing and the address lookup answered) or another
office's code.

named_places.csv: the list gives the town's code. An office code (or an
office "***") there means the program took the name for an office's.

Usage: offices.py --lookup PATH --out FOLDER [--lists FOLDER]
"""
import argparse
import collections
import csv
import io
import subprocess
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# The lists sit beside the project (../shared), also seen from a worktree one folder deeper.
LISTS = next((p / "shared/data/real-lists" for p in (ROOT.parent, ROOT.parent.parent)
              if (p / "shared/data/real-lists").is_dir()), ROOT.parent / "shared/data/real-lists")

OFFICE_COLUMNS = ["correct", "***", "---", "town's code", "another office"]
NAMED_COLUMNS = ["town's code", "office code", "office ***", "other"]


def published_offices():
    """Code → [(name, address)] of the office data in the snapshot."""
    with zipfile.ZipFile(ROOT / "tests/data/japanpost/jigyosyo.zip") as z:
        text = z.read("JIGYOSYO.CSV").decode("cp932")
    offices = collections.defaultdict(list)
    for r in csv.reader(io.StringIO(text)):
        offices[r[7]].append((r[2], "".join(r[3:7])))
    return offices


def read_list(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def look_up(lookup, rows, out, label):
    """(office answer, address answer, log lines) per row."""
    rows_path = out / f"{label}.rows.tsv"
    answers_path = out / f"{label}.answers.tsv"
    with open(rows_path, "w", encoding="utf-8") as f:
        for row in rows:
            f.write(f"{row['name']}\t{row['address']}\n")
    subprocess.run([lookup, rows_path, answers_path], check=True)
    answers = []
    with open(answers_path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("\t"):
                answers[-1][2].append(line[1:])
            else:
                office, address = line.split("\t")
                answers.append((office, address, []))
    if len(answers) != len(rows):
        raise SystemExit(f"{label}: {len(answers)} answers for {len(rows)} rows")
    return answers


def office_verdict(list_code, office, address):
    if office == "---":
        if address == list_code:
            return "correct"
        return address if address in ("***", "---") else "town's code"
    if office == list_code:
        return "correct"
    return "***" if office == "***" else "another office"


def named_verdict(list_code, office, address):
    if office == "***":
        return "office ***"
    if office != "---":
        return "office code"
    return "town's code" if address == list_code else "other"


def table(counts, columns, title, goal_column):
    head = ["source", "rows", *columns, f"{goal_column} %"]
    lines = [f"### {title}", "", "| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for source in sorted(k for k in counts if k != "all") + ["all"]:
        c = counts[source]
        total = sum(c.values())
        cells = [source, str(total), *(str(c[col]) for col in columns), f"{100 * c[goal_column] / total:.1f}"]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def describe(offices, code):
    """The published offices of a code, for reading a disagreement."""
    return " / ".join(f"{n} {a}" for n, a in offices.get(code, [])) or "(a town's code)"


def score(rows, answers, verdict, offices, disagreeing):
    counts = collections.defaultdict(collections.Counter)
    kept = []
    for row, (office, address, log) in zip(rows, answers):
        v = verdict(row["list_code"], office, address)
        counts[row["source"]][v] += 1
        counts["all"][v] += 1
        if disagreeing(v):
            answer = address if office == "---" else office
            kept.append([v, row["source"], row["name"], row["address"], row["list_code"], answer,
                         describe(offices, row["list_code"]), describe(offices, answer), " | ".join(log)])
    return counts, kept


def write_rows(path, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("verdict\tsource\tname\taddress\tlist_code\tanswer\tlist_code_office\tanswer_office\tlog\n")
        for r in rows:
            f.write("\t".join(r) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lookup", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--lists", default=str(LISTS))
    args = parser.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    lists = Path(args.lists)
    lookup = str(Path(args.lookup).resolve())
    offices = published_offices()

    office_rows = read_list(lists / "offices.csv")
    counts, kept = score(office_rows, look_up(lookup, office_rows, out, "offices"), office_verdict, offices,
                         lambda v: v != "correct")
    write_rows(out / "offices.disagreeing.tsv", kept)
    print(table(counts, OFFICE_COLUMNS, f"Office lists: the list gives the office's code ({len(office_rows)} rows)",
                "correct"))
    print()

    named_rows = read_list(lists / "named_places.csv")
    counts, kept = score(named_rows, look_up(lookup, named_rows, out, "named_places"), named_verdict, offices,
                         lambda v: v.startswith("office"))
    write_rows(out / "named_places.disagreeing.tsv", kept)
    print(table(counts, NAMED_COLUMNS, f"Named places: the list gives the town's code ({len(named_rows)} rows)",
                "town's code"))
    print(f"\nrows where list and program disagree: {out}/offices.disagreeing.tsv, {out}/named_places.disagreeing.tsv")


if __name__ == "__main__":
    main()
