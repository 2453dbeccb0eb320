"""Scores the answers of an accuracy run per kind of writing.

Rule: a row whose written form fits records of one code is decidable; its
answer is correct when it is that code. A row whose written form fits records
of several codes is undecidable: "***" is the right answer there, and any one
of those codes counts as guessed (right by luck, with nothing to warn the
user). A code outside the row's codes is wrong.
"""
import collections

COLUMNS = ["correct", "*** undecidable", "guessed", "*** decidable", "---", "wrong"]


def verdict(expected, accepted, answer):
    """The column of one row."""
    if len(accepted) > 1:
        if answer == "***":
            return "*** undecidable"
        if answer in accepted:
            return "guessed"
    elif answer == expected:
        return "correct"
    elif answer == "***":
        return "*** decidable"
    if answer == "---":
        return "---"
    return "wrong"


def score(rows, answers):
    """rows: (kind, address, expected, accepted codes); answers: one per row.
    The counts per kind, and the rows of each verdict."""
    counts = collections.defaultdict(collections.Counter)
    verdicts = []
    for (kind, _, expected, accepted), answer in zip(rows, answers, strict=True):
        v = verdict(expected, set(accepted.split(",")), answer)
        counts[kind][v] += 1
        counts["all"][v] += 1
        verdicts.append(v)
    return counts, verdicts


def table(counts, title):
    """The figures as a Markdown table; right = correct + *** where undecidable."""
    head = ["kind", "rows", *COLUMNS, "right %"]
    lines = [f"### {title}", "", "| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    kinds = sorted(k for k in counts if k != "all") + ["all"]
    for kind in kinds:
        c = counts[kind]
        total = sum(c.values())
        right = c["correct"] + c["*** undecidable"]
        cells = [kind, str(total), *(str(c[col]) for col in COLUMNS), f"{100 * right / total:.1f}"]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)
