#!/usr/bin/env python3
"""Writes the input files of the engine's golden set (tests/data/golden/*.tsv).

Every row is written from a real record of the snapshot in tests/data/japanpost,
the way people write addresses, office names and postal codes, and carries the
code of that record as the expected answer. The seed is fixed: running the
script twice writes identical files.

Usage: scripts/golden/generate.py [repository root]
"""
import csv
import io
import random
import re
import sys
import zipfile
from pathlib import Path

SEED = 20261215
PER_KIND = 1800
OFFICES_PER_KIND = 1500
CODES_PER_KIND = 1500

FULL_WIDTH = str.maketrans("0123456789-", "０１２３４５６７８９－")
# Every dash people put between numbers.
DASHES = ["－", "−", "‐", "ー", "―", "‒", "–", "—", "-"]
KANJI_DIGITS = "〇一二三四五六七八九"
BRACKETED = re.compile(r"（[^）]*）?")
# Remarks standing for the whole municipality: a person writes none of them.
WHOLE_MUNICIPALITY = re.compile(r"^以下に掲載がない場合$|の次に.*がくる場合$|^一円$")
KYOTO_STREET = re.compile(r"上る|下る|西入|東入|上ル|下ル")
FLOOR = re.compile(r"^(.*)（(?:([０-９]+)階|地階・階層不明)）$")


def read_postal(root):
    with zipfile.ZipFile(root / "tests/data/japanpost/utf_ken_all.zip") as z:
        text = z.read("utf_ken_all.csv").decode("utf-8")
    rows = []
    for f in csv.reader(io.StringIO(text)):
        rows.append({"code": f[2], "pref": f[6], "city": f[7], "town": f[8]})
    return rows


def read_offices(root):
    with zipfile.ZipFile(root / "tests/data/japanpost/jigyosyo.zip") as z:
        text = z.read("JIGYOSYO.CSV").decode("cp932")
    rows = []
    for f in csv.reader(io.StringIO(text)):
        rows.append({"name": f[2], "pref": f[3], "city": f[4], "town": f[5], "street": f[6], "code": f[7]})
    return rows


def kanji_number(n):
    """1..9999 in kanji numerals (十二, 百五, 三千十)."""
    out = ""
    for value, unit in ((1000, "千"), (100, "百"), (10, "十")):
        digit, n = divmod(n, value)
        if digit:
            out += ("" if digit == 1 else KANJI_DIGITS[digit]) + unit
    return out + (KANJI_DIGITS[n] if n else "")


def town_as_written(town):
    """The town field without the remarks a person leaves out."""
    if WHOLE_MUNICIPALITY.search(town):
        return ""
    return BRACKETED.sub("", town)


def has_chome(town):
    return town.endswith("丁目")


class Writer:
    def __init__(self, seed):
        self.rng = random.Random(seed)

    def pick(self, items):
        return self.rng.choice(items)

    def small(self):
        return self.rng.randint(1, 30)

    def house_number(self, town):
        """A house number in one of the usual forms."""
        r = self.rng
        a, b, c = self.small(), self.small(), r.randint(1, 20)
        lot = r.randint(1, 3000)
        if has_chome(town):
            return self.pick([f"{b}-{c}", f"{b}番{c}号", f"{lot}番地", f"{b}番地{c}"])
        return self.pick([f"{a}-{b}-{c}", f"{a}丁目{b}番{c}号", f"{lot}番地{c}", f"{lot}", f"{lot}-{c}"])

    def kanji_house_number(self, town):
        r = self.rng
        a, b = self.small(), r.randint(1, 20)
        lot = r.randint(1, 3000)
        if has_chome(town):
            return self.pick([f"{kanji_number(a)}番{kanji_number(b)}号", f"{kanji_number(lot)}番地"])
        return self.pick([
            f"{kanji_number(a)}丁目",
            f"{kanji_number(a)}丁目{kanji_number(b)}番",
            f"{kanji_number(a)}丁目{b}番{self.small()}号",
            f"{kanji_number(lot)}番地",
            f"{kanji_number(lot)}番地{kanji_number(b)}",
        ])

    def full_width_number(self, town):
        r = self.rng
        dash = self.pick(DASHES)
        parts = [str(self.small()), str(r.randint(1, 20))]
        if not has_chome(town) and r.random() < 0.6:
            parts.insert(0, str(self.small()))
        return dash.join(parts).translate(FULL_WIDTH)

    def prefecture(self, pref):
        return pref if self.rng.random() < 0.5 else ""


def sample(rng, items, n):
    return rng.sample(items, n) if len(items) > n else list(items)


def address_rows(postal, w):
    rng = w.rng
    plain = [r for r in postal if town_as_written(r["town"]) and not FLOOR.match(r["town"])]
    rows = []

    def add(kind, address, code):
        rows.append((kind, address, code))

    for r in sample(rng, plain, PER_KIND):
        add("exact", r["pref"] + r["city"] + town_as_written(r["town"]), r["code"])
    for r in sample(rng, plain, PER_KIND):
        town = town_as_written(r["town"])
        add("house_number", r["pref"] + r["city"] + town + w.house_number(town), r["code"])
    for r in sample(rng, plain, PER_KIND):
        town = town_as_written(r["town"])
        tail = w.house_number(town) if rng.random() < 0.7 else ""
        add("no_prefecture", r["city"] + town + tail, r["code"])
    rural = [r for r in plain if not re.search("(丁目|町)$", town_as_written(r["town"]))]
    for r in sample(rng, rural, PER_KIND):
        town = town_as_written(r["town"])
        marker = w.pick(["大字", "字"])
        lot = f"{rng.randint(1, 3000)}番地" if rng.random() < 0.5 else str(rng.randint(1, 3000))
        add("oaza", w.prefecture(r["pref"]) + r["city"] + marker + town + lot, r["code"])
    for r in sample(rng, plain, PER_KIND):
        town = town_as_written(r["town"])
        add("kanji_numerals", w.prefecture(r["pref"]) + r["city"] + town + w.kanji_house_number(town), r["code"])
    for r in sample(rng, plain, PER_KIND):
        town = town_as_written(r["town"])
        add("full_width", w.prefecture(r["pref"]) + r["city"] + town + w.full_width_number(town), r["code"])

    towns_of = {}
    for r in plain:
        towns_of.setdefault((r["pref"], r["city"]), []).append(town_as_written(r["town"]))
    floors = [(r, FLOOR.match(r["town"])) for r in postal]
    floors = [(r, m) for r, m in floors if m]
    for r, m in sample(rng, floors, PER_KIND):
        # The town field holds the town and the building; the block number goes between them.
        building = m.group(1)
        towns = [t for t in towns_of.get((r["pref"], r["city"]), []) if building.startswith(t)]
        town = max(towns, key=len, default="")
        block = w.pick(["", "1-1", "１－１", "2丁目3番1号"]) if town else ""
        building = town + block + building[len(town):]
        spacer = w.pick(["", " ", "　"])
        if m.group(2):
            n = int(m.group(2).translate(str.maketrans("０１２３４５６７８９", "0123456789")))
            floor = w.pick([f"{n}階", f"{n}F", f"{n}f", f"{n}階".translate(FULL_WIDTH), f"{n}Ｆ".translate(FULL_WIDTH)])
        else:
            floor = w.pick(["B1F", "B2F", "地下1階", "Ｂ１Ｆ", ""])
        add("floor", w.prefecture(r["pref"]) + r["city"] + building + spacer + floor, r["code"])

    kyoto = []
    for r in postal:
        if not r["city"].startswith("京都市"):
            continue
        m = re.match(r"^([^（]+)（(.*)）$", r["town"])
        if not m:
            continue
        for street in m.group(2).split("、"):
            if KYOTO_STREET.search(street):
                kyoto.append((r, m.group(1), street))
    # Fewer street forms than rows: some forms come again with other numbers.
    for r, town, street in rng.choices(kyoto, k=PER_KIND):
        number = w.pick(["", f"{rng.randint(1, 800)}", f"{rng.randint(1, 800)}番地", f"{rng.randint(1, 800)}-{rng.randint(1, 9)}"])
        add("kyoto", w.prefecture(r["pref"]) + r["city"] + street + town + number, r["code"])

    add_unknown_towns(postal, w, add)

    # The mix: the kinds above, each row written from a fresh record.
    writers = [
        lambda r, t: r["pref"] + r["city"] + t,
        lambda r, t: r["pref"] + r["city"] + t + w.house_number(t),
        lambda r, t: r["city"] + t + w.house_number(t),
        lambda r, t: w.prefecture(r["pref"]) + r["city"] + t + w.kanji_house_number(t),
        lambda r, t: w.prefecture(r["pref"]) + r["city"] + t + w.full_width_number(t),
        lambda r, t: (r["pref"] + r["city"] + t + w.house_number(t)).translate(FULL_WIDTH),
    ]
    for r in sample(rng, plain, PER_KIND):
        add("mix", w.pick(writers)(r, town_as_written(r["town"])), r["code"])
    return rows


def add_unknown_towns(postal, w, add):
    """An invented town in a real municipality; the answer is the municipality's catch-all code."""
    rng = w.rng
    catch_all = {}
    towns = {}
    for r in postal:
        key = (r["pref"], r["city"])
        towns.setdefault(key, []).append(r["town"])
        if r["town"] == "以下に掲載がない場合":
            catch_all[key] = r["code"]
    first = "霞雫翠楓燕鷺鶫榊椿柊萩菫蓮葵"
    second = "ケ丘台野原沢浜谷森田島"
    keys = list(catch_all)
    made = 0
    while made < PER_KIND:
        pref, city = w.pick(keys)
        town = w.pick(first) + w.pick(first) + w.pick(second) + w.pick(["", "町", "一丁目"])
        if any(town[:2] in t for t in towns[(pref, city)]):
            continue
        tail = w.pick(["", f"{rng.randint(1, 3000)}", f"{w.small()}-{w.small()}"])
        add("unknown_town", w.prefecture(pref) + city + town + tail, catch_all[(pref, city)])
        made += 1


LEGAL_FORMS = [
    ("株式会社", ["(株)", "（株）", "㈱", "(株) ", "株式会社 "]),
    ("有限会社", ["(有)", "（有）", "㈲"]),
    ("合同会社", ["(同)", "（同）"]),
    ("医療法人", ["(医)", "（医）"]),
    ("社会福祉法人", ["(福)", "（福）"]),
    ("一般社団法人", ["(一社)", "（一社）"]),
    ("一般財団法人", ["(一財)", "（一財）"]),
    ("学校法人", ["(学)", "（学）"]),
]


def rewrite_legal_form(name, w):
    """The name with its legal form written another way, or None without one."""
    compact = name.replace("　", "")
    for full, abbreviations in LEGAL_FORMS:
        forms = [full, *abbreviations]
        for form in forms:
            if form.strip() in compact:
                others = [f for f in forms if f.strip() != form.strip()]
                return compact.replace(form.strip(), w.pick(others), 1)
    return None


def office_rows(offices, w):
    rng = w.rng
    rows = []

    def address(r, with_pref):
        street = r["street"]
        if rng.random() < 0.3:
            street = street.translate(str.maketrans("０１２３４５６７８９－", "0123456789-"))
        return (r["pref"] if with_pref else "") + r["city"] + r["town"] + street

    for r in sample(rng, offices, OFFICES_PER_KIND):
        rows.append(("exact", r["name"], address(r, True), r["code"]))
    with_form = [(r, n) for r in offices if (n := rewrite_legal_form(r["name"], w))]
    for r, name in sample(rng, with_form, OFFICES_PER_KIND):
        rows.append(("legal_form", name, address(r, rng.random() < 0.5), r["code"]))
    for r in sample(rng, offices, OFFICES_PER_KIND):
        rows.append(("no_prefecture", r["name"].replace("　", w.pick(["", " ", "　"])), address(r, False), r["code"]))
    # An invented office at a real address: no office code, the address lookup answers.
    for r in sample(rng, offices, OFFICES_PER_KIND // 3):
        name = w.pick(["株式会社", "(有)", ""]) + "".join(rng.choices("霞雫翠楓燕鷺鶫榊椿柊萩菫蓮葵", k=3)) + w.pick(["商会", "工房", "舎"])
        rows.append(("unknown_office", name, address(r, rng.random() < 0.5), "---"))
    return rows


def code_rows(postal, offices, w):
    rng = w.rng
    rows = []

    def written(code):
        return w.pick([code, code[:3] + "-" + code[3:]])

    for r in sample(rng, postal, CODES_PER_KIND):
        rows.append(("postal", written(r["code"]), r["code"]))
    for r in sample(rng, offices, CODES_PER_KIND):
        rows.append(("office", written(r["code"]), r["code"]))
    published = {r["code"] for r in postal} | {r["code"] for r in offices}
    made = 0
    while made < CODES_PER_KIND // 3:
        code = f"{rng.randint(0, 9999999):07d}"
        if code in published:
            continue
        rows.append(("unpublished", written(code), "---"))
        made += 1
    return rows


def write_tsv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(header) + "\n")
        for row in rows:
            assert not any("\t" in f or "\n" in f for f in row), row
            out.write("\t".join(row) + "\n")


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    out = root / "tests/data/golden"
    out.mkdir(parents=True, exist_ok=True)
    postal = read_postal(root)
    offices = read_offices(root)
    # One generator per file, so that changing one file's rows leaves the others as they are.
    write_tsv(out / "addresses.tsv", ["kind", "address", "zipcode"], address_rows(postal, Writer(SEED)))
    write_tsv(out / "offices.tsv", ["kind", "office_name", "address", "zipcode"], office_rows(offices, Writer(SEED + 1)))
    write_tsv(out / "codes.tsv", ["kind", "zipcode_as_written", "zipcode"], code_rows(postal, offices, Writer(SEED + 2)))


if __name__ == "__main__":
    main()
