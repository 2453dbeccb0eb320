#!/usr/bin/env python3
"""Scores the engine on real address lists: addresses as their publishers wrote
them, each with the code the list gives (real_lists/lists.csv).

A list's code is not always right (outdated, a neighbour's, the catch-all code
where the written town is listed), so a disagreement is not counted against
either side until it has been judged against the published data. The judged
rows are in real_lists/judged.tsv: the address, the list's code, what the
address decides ("right": one code, or "***" where the written form fits rows
of several codes), the family of the disagreement and a note.

Judging rule, per row:
- the engine gives the list's code and no judgment says otherwise: correct;
- judged "right" is a code: the row is decidable; the engine is correct when it
  gives that code (the list is wrong otherwise), at fault when it gives another
  code ("wrong") or "***"/"---" ("*** decidable", "--- decidable");
- judged "***": the row is undecidable; "***" is right there, a code is a guess;
- a disagreement nobody has judged yet is "unjudged" and listed first in the
  disagreements file.
"at fault %" is (wrong + *** decidable + --- decidable) over the decidable rows
(every row but the undecidable ones; unjudged rows count as decidable).
"""
import collections
import csv
from pathlib import Path

HERE = Path(__file__).resolve().parent
LISTS = HERE / "real_lists/lists.csv"
JUDGED = HERE / "real_lists/judged.tsv"

ANSWERS = ["list's code", "***", "---", "another code"]
VERDICTS = ["correct", "list wrong", "*** undecidable", "guessed", "wrong", "*** decidable", "--- decidable",
            "unjudged"]
FAULTS = ("wrong", "*** decidable", "--- decidable")


def read_lists(path=LISTS):
    """(source, address, list code) per row, addresses on one line."""
    with open(path, encoding="utf-8", newline="") as f:
        return [(r["source"], " ".join(r["address"].split("\n")).replace("\t", " "), r["list_code"])
                for r in csv.DictReader(f)]


def read_judged(path=JUDGED):
    """(address, list code) → (right, family, note)."""
    judged = {}
    if not path.exists():
        return judged
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines()[1:]:
            if not line or line.startswith("#"):
                continue
            address, list_code, right, family, note = (line.split("\t") + [""] * 5)[:5]
            judged[(address, list_code)] = (right, family, note)
    return judged


def answer_kind(list_code, answer):
    if answer == list_code:
        return "list's code"
    return answer if answer in ("***", "---") else "another code"


def verdict(list_code, answer, judgment):
    if judgment is None:
        return "correct" if answer == list_code else "unjudged"
    right = judgment[0]
    if right == "***":
        return "*** undecidable" if answer == "***" else "guessed"
    if answer == right:
        return "correct" if answer == list_code else "list wrong"
    if answer in ("***", "---"):
        return answer + " decidable"
    return "wrong"


def score(rows, answers, judged):
    """Counts per source (and "all") of the answer kinds and the verdicts, and each row's verdict."""
    counts = collections.defaultdict(collections.Counter)
    verdicts = []
    for (source, address, list_code), answer in zip(rows, answers, strict=True):
        v = verdict(list_code, answer, judged.get((address, list_code)))
        for key in (source, "all"):
            counts[key][answer_kind(list_code, answer)] += 1
            counts[key][v] += 1
        verdicts.append(v)
    return counts, verdicts


def table(counts, title):
    head = ["source", "rows", *ANSWERS, *VERDICTS, "at fault %"]
    lines = [f"### {title}", "", "| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for source in sorted(k for k in counts if k != "all") + ["all"]:
        c = counts[source]
        total = sum(c[a] for a in ANSWERS)
        decidable = total - c["*** undecidable"] - c["guessed"]
        faults = sum(c[v] for v in FAULTS)
        cells = [source, str(total), *(str(c[a]) for a in ANSWERS), *(str(c[v]) for v in VERDICTS),
                 f"{100 * faults / decidable:.2f}" if decidable else "-"]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def families(rows, answers, judged):
    """The judged disagreements by family: how many, and how many the engine is at fault on."""
    out = collections.defaultdict(collections.Counter)
    for (_, address, list_code), answer in zip(rows, answers):
        j = judged.get((address, list_code))
        if j is None or answer == list_code == j[0]:
            continue
        v = verdict(list_code, answer, j)
        out[j[1] or "?"]["judged"] += 1
        out[j[1] or "?"]["engine at fault" if v in FAULTS or v == "guessed" else "engine right"] += 1
    return out


def write_rows(path, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("kind\taddress\tzipcode\taccepted\n")
        for source, address, code in rows:
            f.write(f"{source}\t{address}\t{code}\t{code}\n")


def write_disagreements(path, rows, answers, verdicts, logs, judged):
    """Every row where the list and the engine disagree, or where a judgment exists; unjudged first."""
    order = {v: i for i, v in enumerate(["unjudged", *FAULTS, "guessed", "list wrong", "*** undecidable", "correct"])}
    lines = []
    for (source, address, list_code), answer, v, log in zip(rows, answers, verdicts, logs):
        j = judged.get((address, list_code))
        if answer == list_code and j is None:
            continue
        right, family, note = j or ("", "", "")
        lines.append((order[v], "\t".join([v, source, address, list_code, answer, right, family, note, log])))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("verdict\tsource\taddress\tlist_code\tanswer\tright\tfamily\tnote\tlog\n")
        for _, line in sorted(lines, key=lambda x: x[0]):
            f.write(line + "\n")
