#!/usr/bin/env python3
"""The accuracy benchmark: scores the engine on the real lists (real_lists.py),
then writes the rows (generate.py), looks them up with the engine
(accuracy_lookup) and with tavoru-cli over a file:// copy of the snapshot, and
prints one table per path. The rows, answers, every row that was not right and
the real lists' disagreements are left in the output folder.

Usage: run.py --lookup PATH --cli PATH --out FOLDER [--seed N] [--real-only]
"""
import argparse
import csv
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import generate  # noqa: E402
import real_lists  # noqa: E402
import score  # noqa: E402

ROOT = generate.ROOT


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()[1:]
    return [tuple(line.split("\t")) for line in lines]


def engine_answers(lookup, rows_path, out, name="engine"):
    answers_path = out / f"{name}.answers.tsv"
    subprocess.run([lookup, rows_path, answers_path], check=True)
    with open(answers_path, encoding="utf-8") as f:
        pairs = [line.split("\t", 1) for line in f.read().splitlines()]
    return [a for a, _ in pairs], [log for _, log in pairs]


def cli_answers(cli, rows, out):
    """tavoru-cli --to-zipcode over the rows, the datasets from a file:// folder."""
    site = out / "site"
    for folder, name in (("zipcode/dl/utf/zip", "utf_ken_all.zip"), ("zipcode/dl/jigyosyo/zip", "jigyosyo.zip")):
        (site / folder).mkdir(parents=True, exist_ok=True)
        shutil.copyfile(ROOT / "tests/data/japanpost" / name, site / folder / name)
    work = out / "cli"
    shutil.rmtree(work, ignore_errors=True)
    # __data keeps the datasets and the log of the run in the work folder, out of the home folder.
    (work / "__data").mkdir(parents=True)
    with open(work / "in.csv", "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f)
        writer.writerow(["row", "address"])
        writer.writerows((i + 1, row[1]) for i, row in enumerate(rows))
    env = dict(os.environ, TAVORU_DOWNLOAD_BASE_URL="file://" + str(site.resolve()))
    subprocess.run([cli, "--to-zipcode", "--no-hyphen", "--quiet", "--input", "in.csv", "--output", "out.csv"],
                   cwd=work, env=env, check=True)
    with open(work / "out.csv", encoding="utf-8-sig", newline="") as f:
        return [r["zipcode"] for r in csv.DictReader(f)]


def write_misses(path, rows, answers, verdicts, logs=None):
    """Every row that is neither correct nor *** where undecidable."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("verdict\tkind\taddress\texpected\taccepted\tanswer\tlog\n")
        for i, (row, answer, v) in enumerate(zip(rows, answers, verdicts)):
            if v not in ("correct", "*** undecidable"):
                f.write("\t".join([v, *row, answer, logs[i] if logs else ""]) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lookup", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=generate.SEED)
    parser.add_argument("--real-only", action="store_true", help="only the real lists, not the generated rows")
    args = parser.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)

    real_rows_path = out / "real.rows.tsv"
    real = real_lists.read_lists()
    real_lists.write_rows(real_rows_path, real)
    real_answers, real_logs = engine_answers(args.lookup, real_rows_path, out, "real")
    judged = real_lists.read_judged()
    real_counts, real_verdicts = real_lists.score(real, real_answers, judged)
    real_lists.write_disagreements(out / "real.disagreements.tsv", real, real_answers, real_verdicts, real_logs, judged)
    print(real_lists.table(real_counts, f"Engine lookup on real lists ({len(real)} rows)"))
    print()
    print("Judged disagreements by family:", ", ".join(
        f"{family} {c['judged']} (engine at fault {c['engine at fault']})"
        for family, c in sorted(real_lists.families(real, real_answers, judged).items())))
    print()
    if args.real_only:
        return

    start = time.monotonic()
    rows_path = out / "rows.tsv"
    rows = generate.address_rows(generate.Data(generate.read_records()), generate.Writer(args.seed))
    generate.golden.write_tsv(rows_path, ["kind", "address", "zipcode", "accepted"], rows)
    rows = read_rows(rows_path)

    answers, logs = engine_answers(args.lookup, rows_path, out)
    counts, verdicts = score.score(rows, answers)
    write_misses(out / "engine.misses.tsv", rows, answers, verdicts, logs)
    print(score.table(counts, f"Engine lookup ({len(rows)} rows, seed {args.seed})"))
    print()

    # The CLI runs in its own working folder: a path given relative to here must still find it.
    cli = cli_answers(str(Path(args.cli).resolve()), rows, out)
    cli_counts, cli_verdicts = score.score(rows, cli)
    write_misses(out / "cli.misses.tsv", rows, cli, cli_verdicts)
    print(score.table(cli_counts, "tavoru-cli --to-zipcode (whole path)"))
    differ = sum(a != b for a, b in zip(answers, cli))
    print(f"\nrows where the two paths differ: {differ}; took {time.monotonic() - start:.0f} s; "
          f"rows and misses in {out}")


if __name__ == "__main__":
    main()
