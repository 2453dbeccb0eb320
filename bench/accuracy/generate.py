#!/usr/bin/env python3
"""Writes the rows of the accuracy benchmark: addresses written from real records
of the snapshot in tests/data/japanpost, each with the code of its record and
the codes the written form can mean.

A row is written from one record and its number part is chosen inside what the
record covers (a chome of its chome list, a lot of its lot range, one of its
koaza names), so the record's code is the right answer. The written form can
still fit records of several codes (a town written without its koaza, the same
municipality name in two prefectures): those codes are listed as well, and the
scorer counts such a row as undecidable.

Usage: generate.py OUTPUT.tsv [SEED]
"""
import collections
import csv
import importlib.util
import io
import random
import re
import sys
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
_spec = importlib.util.spec_from_file_location("golden_generate", ROOT / "scripts/golden/generate.py")
golden = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(golden)

SEED = 20261216
PER_KIND = 600

ASCII_DIGITS = str.maketrans("０１２３４５６７８９〜－", "0123456789~-")
FULL_WIDTH = golden.FULL_WIDTH
DASHES = golden.DASHES
kanji_number = golden.kanji_number
# Words that make a bracket more than a list of koaza names.
NOT_KOAZA = re.compile(r"[0-9０-９「」〜～・－−]|番|丁目|除く|以下|以上|以降|地割|線|号|区|階|含む|全域|次|場合|上る|下る|入|通|構内|内$")
KANJI_NUMERAL_END = re.compile(r"[一二三四五六七八九十]$")
# A kanji number that is part of a town's name: 九番丁, 二条, 三線.
NUMBERED_NAME = re.compile(r"([一二三四五六七八九十]+)(番町|番丁|番|条|線|号)")
# Characters written two ways; the data uses one, people often the other.
VARIANTS = dict(zip("莵菟槇槙籠篭﨑崎髙高邊辺澤沢舘館峯峰嶋島冨富曽曾桧檜渕淵", "菟莵槙槇篭籠崎﨑高髙辺邊沢澤館舘峰峯島嶋富冨曾曽檜桧淵渕"))
INVENTED = "霞雫翠楓燕鷺鶫榊椿柊萩菫蓮葵"
# The old kanji forms the reader writes in their common form (溪 as 渓), read from the
# engine's own table.
OLD_KANJI = dict(re.findall(r"\{U'(.)', U'(.)'\}", (ROOT / "src/tavoru_engine/text/kanji_map.cpp").read_text("utf-8")))


def read_alike(name):
    """A town's name as the reader compares it: old kanji in their common form (檀溪通 and
    檀渓通 are read alike)."""
    return "".join(OLD_KANJI.get(c, c) for c in name)


def read_records():
    """The records with a town spread over several lines joined into one."""
    with zipfile.ZipFile(ROOT / "tests/data/japanpost/utf_ken_all.zip") as z:
        text = z.read("utf_ken_all.csv").decode("utf-8")
    records = []
    for f in csv.reader(io.StringIO(text)):
        rec = {"code": f[2], "pref": f[6], "city": f[7], "town": f[8], "reading": f[5]}
        last = records[-1] if records else None
        if last and last["code"] == rec["code"] and last["town"].count("（") > last["town"].count("）"):
            last["town"] += rec["town"]
        else:
            records.append(rec)
    return records


def ranges(items):
    """'1~3、5' → [(1, 3), (5, 5)]; None when an item is not a number or range."""
    out = []
    for item in items.split("、"):
        m = re.fullmatch(r"(\d+)(?:~(\d+))?", item)
        if not m:
            return None
        out.append((int(m.group(1)), int(m.group(2) or m.group(1))))
    return out


def classify(inner):
    """What a record covers within its town, from its bracketed part."""
    if inner == "":
        return ("whole", None)
    if inner in ("その他", "番地", "番地のみ"):
        return ("rest", None)
    if inner == "大字":
        return ("oaza", None)
    if inner == "丁目":
        return ("chome_any", None)
    s = inner.translate(ASCII_DIGITS)
    if (m := re.fullmatch(r"([\d~、]+)丁目", s)) and (r := ranges(m.group(1))):
        return ("chome", {n for lo, hi in r for n in range(lo, hi + 1)})
    if (m := re.fullmatch(r"([\d~、]+)番地?", s)) and (r := ranges(m.group(1))):
        return ("lot", r)
    if m := re.fullmatch(r"(\d+)番地?以[上降]", s):
        # Open upwards: every higher lot is the record's, however high.
        return ("lot", [(int(m.group(1)), 99999)])
    if not NOT_KOAZA.search(inner) and all(inner.split("、")):
        return ("koaza", inner.split("、"))
    return ("complex", None)


class Town:
    """The records of one town of one municipality."""

    def __init__(self, pref, city, name):
        self.pref, self.city, self.name = pref, city, name
        self.records = []

    def lot_taken(self, n):
        return any(k == "lot" and any(lo <= n <= hi for lo, hi in v) for _, k, v in self.records)

    def chome_taken(self, c):
        return any(k == "chome" and c in v for _, k, v in self.records)

    def kinds(self):
        return {k for _, k, _ in self.records}

    def matching_codes(self, number):
        """Codes of the records the number part fits; a record for exactly that part wins over the rest."""
        def specific(kind, value):
            if number.get("koaza"):
                return kind == "koaza" and number["koaza"] in value
            if number.get("chome"):
                return (kind == "chome" and number["chome"] in value) or kind == "chome_any"
            if number.get("lot"):
                lot = number["lot"]
                # A lot written without 番 (12-3, 12) reads as well as a chome where the town has one that number.
                # 大字 is written before a lot, never before a chome: 大字豊田17-18 is no 17丁目.
                as_chome = number.get("bare") and not number.get("oaza_written") and (
                    (kind == "chome" and lot in value) or (kind == "chome_any" and lot <= 30))
                # Without 大字 written, a lot fits the rest of a town as well as its 大字 (軽井沢82).
                rest_too = kind == "rest" and not number.get("oaza_written") and "oaza" in self.kinds()
                # A lot after a town whose own record stands beside named sub-areas (福光6793 beside
                # 福光（旭町）…) may be in any of them.
                sub_areas = not number.get("aza") and kind in ("whole", "koaza") and self.kinds() == {"whole", "koaza"} and \
                    sum(k == "whole" for _, k, _ in self.records) == 1
                return (kind == "lot" and any(lo <= lot <= hi for lo, hi in value)) or kind == "oaza" or as_chome \
                    or rest_too or sub_areas
            return False
        for chosen in ([c for c, k, v in self.records if specific(k, v)],
                       [c for c, k, _ in self.records if k in ("whole", "rest")],
                       [c for c, _, _ in self.records]):
            if chosen:
                return set(chosen)
        return set()


def county_less(city):
    m = re.match(r"^.+?郡(.+[町村])$", city)
    return m.group(1) if m else city


class Data:
    def __init__(self, records):
        self.towns = {}
        self.catch_all = {}
        self.floors = []
        self.kyoto = []
        self.municipalities = collections.defaultdict(set)  # a written name → (pref, city)
        for r in records:
            key = (r["pref"], r["city"])
            self.municipalities[r["city"]].add(key)
            self.municipalities[county_less(r["city"])].add(key)
            # A city's ward is written without its city too, and shares that name with a Tokyo ward (中央区).
            if m := re.match(r"^(.+?市)(.+区)$", r["city"]):
                self.municipalities[m.group(2)].add(key)
                # A designated city written without its ward stands for every ward.
                self.municipalities[m.group(1)].add(key)
            if golden.WHOLE_MUNICIPALITY.search(r["town"]):
                if r["town"] == "以下に掲載がない場合":
                    self.catch_all[key] = r["code"]
                continue
            if m := golden.FLOOR.match(r["town"]):
                if "（" not in m.group(1):
                    self.floors.append((r, m))
                continue
            m = re.fullmatch(r"([^（]+)(?:（(.*)）)?", r["town"])
            if not m:
                continue
            name, inner = m.group(1), m.group(2) or ""
            if r["city"].startswith("京都市") and inner:
                self.kyoto += [(r, name, street) for street in inner.split("、") if golden.KYOTO_STREET.search(street)]
            kind, value = classify(inner)
            town = self.towns.setdefault((r["pref"], r["city"], name), Town(r["pref"], r["city"], name))
            town.reading = r["reading"].split("（")[0]
            town.records.append((r["code"], kind, value))
        self.towns_of = collections.defaultdict(list)
        for town in self.towns.values():
            self.towns_of[(town.pref, town.city)].append(town)
        # Towns whose records can all be told apart by what a row writes; Kyoto's
        # street-form towns have a kind of their own.
        self.modelled = [t for t in self.towns.values()
                         if "complex" not in t.kinds() and not (t.city.startswith("京都市") and len(t.records) > 1)]

    def accepted(self, town, number, written_name, pref_written=True, city_written=None):
        """The codes a row can mean: its town in every municipality the written
        name can be, and another listed town that spells more of the written
        text than the town and its listed koaza do."""
        city_written = city_written or town.city
        keys = [k for k in self.municipalities[city_written] if not pref_written or k[0] == town.pref]
        codes = set()
        for key in keys:
            listed = [t for t in self.towns_of[key] if written_name.startswith(t.name)]
            same = [t for t in listed if t.name == town.name]
            # The longest listed town the text begins with is what a reader takes;
            # a text no listed town begins verbatim (a variant writing) keeps our town.
            longest = max(listed, key=lambda t: len(t.name), default=None)
            spelled = len(town.name + number.get("koaza", ""))
            if longest and len(longest.name) > spelled:
                codes |= longest.matching_codes({})
            elif same:
                # A name written after the town and its koaza (an unlisted 字) is no lot-only address.
                aza = written_name != town.name + number.get("koaza", "")
                codes |= same[0].matching_codes(dict(number, aza=True) if aza else number)
                # Another town listed with the very text of this town and its koaza
                # (脇町上ノ原 beside 脇町's koaza 上ノ原): the text reads as either.
                if longest and len(longest.name) == spelled and longest is not same[0]:
                    codes |= longest.matching_codes({})
                # And the other way round: the town's name is a shorter town and one of its koaza
                # (脇町上ノ原 written, 脇町's koaza 上ノ原 beside it).
                spelled_text = town.name + number.get("koaza", "")
                codes |= {c for t in listed if t is not same[0] for c, k, v in t.records
                          if k == "koaza" and any(t.name + koaza == spelled_text for koaza in v)}
            elif key != (town.pref, town.city) and any(read_alike(t.name) == read_alike(town.name)
                                                       for t in self.towns_of[key]):
                # Another municipality the name can be lists the town written so that the
                # reader reads it alike (名古屋市檀渓通: 瑞穂区檀渓通 and 昭和区檀溪通): either.
                codes |= {c for t in self.towns_of[key] if read_alike(t.name) == read_alike(town.name)
                          for c in t.matching_codes({})}
            elif key == (town.pref, town.city):
                # The text is another listed town's name as written (安積荒井 beside 安積町荒井 with
                # 町 left out): a reader takes that town.
                if verbatim := [t for t in listed if t.name == written_name]:
                    codes |= verbatim[0].matching_codes(number)
                    continue
                codes |= town.matching_codes(number)
                codes |= {c for t in listed for c in t.matching_codes({})}
        return codes


class Writer(golden.Writer):
    def number_for(self, town, kind, value):
        """A number part inside what the record covers: chome, lot or koaza."""
        r = self.rng
        if kind == "chome":
            return {"chome": self.pick(sorted(value)), "block": self.small(), "house": r.randint(1, 20)}
        if kind == "chome_any":
            free = [c for c in range(1, 10) if not town.chome_taken(c)] or [1]
            return {"chome": self.pick(free), "block": self.small(), "house": r.randint(1, 20)}
        if kind == "lot":
            lo, hi = self.pick(value)
            return {"lot": r.randint(lo, min(hi, lo + 300)), "sub": r.randint(1, 40)}
        # A lot that no lot range of the town holds: the rest of the town.
        highest = max((hi for _, k, v in town.records if k == "lot" for _, hi in v), default=0)
        number = {"lot": highest + r.randint(1, 500), "sub": r.randint(1, 40)}
        for _ in range(50):
            # Small lot numbers are as common as large ones.
            lot = r.randint(1, 99) if r.random() < 0.5 else r.randint(100, 3000)
            if not town.lot_taken(lot):
                number["lot"] = lot
                break
        if kind == "koaza":
            number["koaza"] = self.pick(value)
        return number

    def written_number(self, number, style):
        """The number part in one of the forms people use; a lot written without
        番 is marked "bare" in number."""
        text = self.number_text(number, style)
        if "lot" in number:
            number["bare"] = "番" not in text
        return text

    def number_text(self, number, style):
        # Kanji numerals are written up to 9999.
        k = lambda n: kanji_number(n) if n < 10000 else str(n)
        if "chome" in number:
            c, b, h = number["chome"], number["block"], number["house"]
            if style == "kanji":
                return self.pick([f"{k(c)}丁目{k(b)}番{k(h)}号", f"{k(c)}丁目{b}-{h}", f"{k(c)}丁目{b}番{h}号", f"{k(c)}丁目"])
            if style == "full_width":
                return self.pick(DASHES).join(map(str, (c, b, h))).translate(FULL_WIDTH)
            return self.pick([f"{c}丁目{b}番{h}号", f"{c}-{b}-{h}", f"{c}丁目{b}-{h}", f"{c}丁目"])
        n, s = number["lot"], number["sub"]
        if style == "kanji":
            return self.pick([f"{k(n)}番地{k(s)}", f"{k(n)}番地", f"{k(n)}番{k(s)}号", f"{k(n)}番"])
        if style == "kanji_ban":
            return self.pick([f"{k(n)}番{k(s)}号", f"{k(n)}番", f"{k(n)}番{k(s)}"])
        if style == "full_width":
            return self.pick([f"{n}{self.pick(DASHES)}{s}", f"{n}番地{s}", f"{n}"]).translate(FULL_WIDTH)
        if style == "lot":
            return self.pick([f"{n}番地{s}", f"{n}番地", f"{n}{self.pick(DASHES)}{s}"])
        return self.pick([f"{n}番地{s}", f"{n}番地", f"{n}", f"{n}-{s}"])


def town_rows(data, w, kind, towns, write):
    """Up to PER_KIND rows of one kind; write(town, code, kind, value, number) gives
    (written town text, address, pref_written, city_written) or None to skip."""
    rows = []
    records = [(t, rec) for t in towns for rec in t.records]
    # A small set of records is written several times, with other numbers.
    picked = golden.sample(w.rng, records, PER_KIND) if len(records) >= PER_KIND else \
        w.rng.choices(records, k=min(PER_KIND, 4 * len(records)))
    for town, (code, rk, value) in picked:
        number = w.number_for(town, rk, value)
        made = write(town, code, rk, number)
        if not made:
            continue
        written_name, address, pref_written, city_written = made
        accepted = data.accepted(town, number, written_name, pref_written, city_written)
        if code in accepted:  # otherwise the text reads as another town: no fair row
            rows.append((kind, address, code, ",".join(sorted(accepted))))
    return rows


def address_rows(data, w):
    r = w.rng
    rows = []
    modelled = data.modelled

    def plain(style, pref=True, city=None, marker=""):
        def write(town, code, rk, number):
            koaza = number.get("koaza", "")
            if not style:  # no number written: only the koaza tells records apart
                number.clear()
                number.update({"koaza": koaza} if koaza else {})
            tail = w.written_number(number, style) if style else ""
            if marker == "大字":
                number["oaza_written"] = True
            name = town.name + koaza
            return (name, (town.pref if pref else "") + (city or town.city) + marker + name + tail, pref, city)
        return write

    rows += town_rows(data, w, "exact", modelled, plain(None))
    rows += town_rows(data, w, "house_number", modelled, plain("ascii"))
    rows += town_rows(data, w, "no_prefecture", modelled, plain("ascii", pref=False))
    rows += town_rows(data, w, "kanji_numerals", modelled, plain("kanji"))
    rows += town_rows(data, w, "full_width", modelled, plain("full_width"))

    def oaza(town, code, rk, number):
        if "chome" in number or town.name.endswith("町"):
            return None
        return plain("lot", marker=w.pick(["大字", "字"]))(town, code, rk, number)
    rows += town_rows(data, w, "oaza", modelled, oaza)

    def no_county(town, code, rk, number):
        short = county_less(town.city)
        return None if short == town.city else plain("ascii", pref=False, city=short)(town, code, rk, number)
    rows += town_rows(data, w, "no_pref_county", [t for t in modelled if "郡" in t.city], no_county)
    shared = {n for n, keys in data.municipalities.items() if len(keys) > 1}
    rows += town_rows(data, w, "shared_municipality", [t for t in modelled if county_less(t.city) in shared and "郡" in t.city], no_county)

    def unlisted_aza(town, code, rk, number):
        if "chome" in number:
            return None
        aza = "".join(r.choices(INVENTED, k=2))
        name = town.name + number.get("koaza", "")
        # A name ending in 大 or 小 and the 字 after it read as the marker 大字 or 小字.
        if name.endswith(("大", "小")):
            return None
        return (name + "字" + aza, town.pref + town.city + name + "字" + aza + w.written_number(number, "lot"), True, None)
    koaza_towns = [t for t in modelled if "koaza" in t.kinds()]
    rows += town_rows(data, w, "unlisted_aza", koaza_towns + golden.sample(r, modelled, len(koaza_towns)), unlisted_aza)

    # Towns with both a lot part (大字, a lot range or the rest) and a chome part.
    both = [t for t in modelled if t.kinds() & {"chome", "chome_any"} and t.kinds() & {"oaza", "lot", "rest", "whole"}]
    def lot_in_chome_town(town, code, rk, number):
        if "chome" in number:
            return None
        return plain("lot", marker=w.pick(["大字", ""]) if rk == "oaza" else "")(town, code, rk, number)
    rows += town_rows(data, w, "lot_in_chome_town", both, lot_in_chome_town)
    lot_towns = [t for t in modelled if "lot" in t.kinds()]
    rows += town_rows(data, w, "kanji_lot_ban", lot_towns, lambda t, c, k, n: None if "chome" in n else plain("kanji_ban")(t, c, k, n))
    # A kanji chome after a name that ends in a kanji numeral (助七二丁目), or a lot (九十九里123).
    rows += town_rows(data, w, "numeral_town", [t for t in modelled if KANJI_NUMERAL_END.search(t.name)],
                      lambda t, c, k, n: plain("kanji" if "chome" in n else "ascii")(t, c, k, n))
    rows += variant_rows(data, w)
    rows += floor_rows(data, w)
    rows += kyoto_rows(data, w)
    rows += unknown_town_rows(data, w)
    # The shapes of real lists (added last, so that the kinds above keep their rows).
    rows += real_list_rows(data, w)
    # Sampled after every other kind, so that theirs keep their rows for a seed.
    rows += remark_range_rows(w)
    rows += town_after_oaza_rows(data, w)
    rows += kana_town_rows(data, w)
    rows += grid_short_rows(data, w)
    rows += cho_for_tei_rows(data, w)
    rows += building_short_rows(data, w)
    return rows


# One item of a remark: a koaza name or none, then a lot or a lot and sub-number, a range to
# another of those (or to a sub-number of the same lot, 1-97~116), or one open by
# 以上/以降/以下; or a koaza name alone.
REMARK_ITEM = re.compile(r"([^\d「」~、-]*)(?:(\d+)(?:-(\d+))?(?:~(\d+)(?:-(\d+))?)?(?:番地|番)?(以上|以降|以下)?)?")
OPEN = 10 ** 7


def remark_items(inner):
    """'国見23~298番地、音江' → [('国見', ((23, 0), (298, OPEN))), ('音江', None)]: each item's
    koaza ('' for the town's own numbers; an item without a name is the last name's) and its
    (lot, sub) bounds, a whole lot from sub 0 to OPEN; None for any other remark."""
    out = []
    name = ""
    for item in inner.translate(ASCII_DIGITS).replace("−", "-").split("、"):
        m = REMARK_ITEM.fullmatch(item)
        if not m or item in ("", "その他") or item.endswith("その他"):
            return None
        written_name, lot, sub, to, to_sub, open_end = m.groups()
        if written_name.endswith("第"):  # 第１、２: numbered names, not lots
            return None
        name = written_name or (name if lot else "")
        if lot is None:
            out.append((name, None))
            continue
        first = (int(lot), int(sub) if sub else 0)
        if to is None:
            last = (int(lot), int(sub) if sub else OPEN)
        elif to_sub is not None:
            last = (int(to), int(to_sub))
        elif sub is not None:
            last = (int(lot), int(to))  # 1-97~116: sub-numbers of lot 1
        else:
            last = (int(to), OPEN)
        if open_end in ("以上", "以降"):
            last = (OPEN, OPEN)
        elif open_end == "以下":
            first = (0, 0)
        if last < first:
            return None
        out.append((name, (first, last)))
    return out


def remark_range_rows(w):
    """Numbers inside a remark's range (the row's code) and just outside every range of
    their koaza or town (the koaza's own row, its その他 row, else the town's row without a
    sub-area), in towns whose rows are remarks of lots and koaza names and at most one such
    row: 1-100 for 中嶋（１−９７〜１１６）, 5363-9 beside 川下（５３６３−７〜８）, 国見22 beside
    音江町（国見２３〜２９８番地） and 音江町（国見その他）."""
    towns = collections.defaultdict(list)  # (pref, city, name) → [(code, inner)]
    for r in read_records():
        m = re.fullmatch(r"([^（]+)(?:（(.*)）)?", r["town"])
        if m and not golden.WHOLE_MUNICIPALITY.search(r["town"]):
            towns[(r["pref"], r["city"], m.group(1))].append((r["code"], m.group(2) or ""))
    cases = []  # (pref, city, town, koaza, lot, sub or None, code, accepted)
    for (pref, city, town), records in sorted(towns.items()):
        rest = [c for c, inner in records if inner in ("", "その他")]
        own = {}  # a koaza's own row: its name alone, or the name and その他
        items = []  # (code, koaza, bounds)
        for code, inner in records:
            if inner in ("", "その他"):
                continue
            if inner.endswith("その他") and "、" not in inner and not re.search(r"[0-9０-９]", inner):
                own.setdefault(inner[:-3], []).append(code)
                continue
            read = remark_items(inner)
            if read is None:
                items = None
                break
            for name, bounds in read:
                if bounds is None:
                    own.setdefault(name, []).append(code)
                else:
                    items.append((code, name, bounds))
        if not items or len(rest) > 1 or town[-1] in "0123456789０１２３４５６７８９" or \
                any(len(codes) > 1 for codes in own.values()):
            continue

        def fitting(koaza, lot, sub):
            """The codes whose ranges hold the written number whole, and whether some hold part of it."""
            lo, hi = (lot, sub or 0), (lot, sub if sub is not None else OPEN)
            whole = {c for c, n, (f, l) in items if n == koaza and f <= lo and hi <= l}
            part = any(n == koaza and f <= hi and lo <= l for c, n, (f, l) in items)
            return whole, part

        for code, koaza, (first, last) in items:
            points = [first, last, (first[0], max(first[1] - 1, 0)), (last[0], last[1] + 1),
                      (first[0] - 1, 0), (last[0] + 1, 0)]
            for lot, sub in points:
                if lot <= 0 or lot >= OPEN or sub >= OPEN:
                    continue
                written_sub = sub if sub else None
                whole, part = fitting(koaza, lot, written_sub)
                if whole:
                    cases.append((pref, city, town, koaza, lot, written_sub, min(whole), whole))
                elif not part:
                    # Outside every range: the koaza's own row, else the town's.
                    owner = own.get(koaza) or (rest if koaza or not own else None)
                    if owner:
                        cases.append((pref, city, town, koaza, lot, written_sub, owner[0], {owner[0]}))
    rows = []
    for pref, city, town, koaza, lot, sub, code, accepted in w.rng.choices(cases, k=min(PER_KIND, len(cases))):
        number = w.pick([f"{lot}", f"{lot}番地"]) if sub is None else w.pick([f"{lot}-{sub}", f"{lot}番地{sub}"])
        rows.append(("remark_range", pref + city + town + koaza + number, code, ",".join(sorted(accepted))))
    return rows


KATAKANA_READING = re.compile(r"[ァ-ヺー]+")
SMALL_TO_LARGE = str.maketrans("ァィゥェォッャュョヮヵヶヅヂ", "アイウエオツヤユヨワカケズジ")


def hiragana(katakana):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in katakana)


def kana_town_rows(data, w):
    """A town with kanji written in hiragana from its reading in the data: wholly
    (みつふとう for 三津ふ頭), or after a listed town that begins its name and whose own
    reading begins its reading (三津ふとう: 三津 read ミツ). Only towns whose reading no
    other town of the municipality has, written in no listed town's name."""
    names = {t.name for t in data.towns.values()}
    sound = lambda reading: reading.translate(SMALL_TO_LARGE)
    rows = []
    candidates = []
    modelled = {id(t) for t in data.modelled}
    for key, towns in sorted(data.towns_of.items()):
        if key[1].startswith("京都市"):
            continue
        for town in towns:
            if id(town) not in modelled or not KATAKANA_READING.fullmatch(getattr(town, "reading", "")) or \
                    not re.search(r"[一-龥]", town.name) or re.search(r"[0-9０-９]", town.name):
                continue
            if any(sound(t.reading) == sound(town.reading) for t in towns if t is not town):
                continue
            candidates.append((town, hiragana(town.reading)))
            # The kana of the part after a shorter listed town, where its reading begins this one's.
            for shorter in towns:
                rest = town.name[len(shorter.name):]
                if shorter is not town and town.name.startswith(shorter.name) and re.search(r"[一-龥]", rest) and \
                        KATAKANA_READING.fullmatch(shorter.reading) and town.reading.startswith(shorter.reading) and \
                        len(town.reading) > len(shorter.reading):
                    candidates.append((town, shorter.name + hiragana(town.reading[len(shorter.reading):])))
    for town, written in golden.sample(w.rng, candidates, min(PER_KIND, len(candidates))):
        others = data.towns_of[(town.pref, town.city)]
        # A listed name as written, or a town written in kana that the text begins with, is that town.
        if written in names or any(written.startswith(t.name) and not town.name.startswith(t.name) for t in others):
            continue
        row = town_written_row(w, data, "kana_town", town, written, town.name)
        if row:
            rows.append(row)
    return rows


CHANGES = ROOT / "resources/municipality_changes/changes.csv"
SMALL_KANA = re.compile(r"(?<=[一-龥])[ケヶガノ](?=[一-龥])")
JO_TOWN = re.compile(r"^(.*[^一二三四五六七八九十])([一二三四五六七八九十]+)条$")


def real_list_rows(data, w):
    """Writings that real lists hold: a designated city without its ward or 市, a
    former municipality's name, the municipality written twice, a koaza in
    brackets as the data writes it, ケ/ガ/ノ left out, 条 written as a number."""
    rows = []
    modelled = data.modelled
    ward_towns = [t for t in modelled if re.match(r"^.+?市.+区$", t.city)]

    def plain(kind, towns, written, city_written=None, read_as=None):
        for town in golden.sample(w.rng, towns, PER_KIND):
            code, rk, value = w.pick(town.records)
            number = w.number_for(town, rk, value)
            koaza = number.get("koaza", "")
            made = written(town, koaza, w.written_number(number, "ascii"))
            if not made:
                continue
            name = (read_as(town) if read_as else town.name) + koaza
            accepted = data.accepted(town, number, name, True, city_written(town) if city_written else None)
            if code in accepted:
                rows.append((kind, made, code, ",".join(sorted(accepted))))

    city_of_ward = lambda t: re.match(r"^(.+?市)", t.city).group(1)
    plain("city_without_ward", ward_towns, lambda t, k, n: t.pref + city_of_ward(t) + t.name + k + n, city_of_ward)
    plain("city_without_shi", ward_towns,
          lambda t, k, n: t.pref + city_of_ward(t)[:-1] + t.city[len(city_of_ward(t)):] + t.name + k + n)
    plain("municipality_twice", modelled, lambda t, k, n: t.pref + t.city + t.city + t.name + k + n)
    koaza_towns = [t for t in modelled if "koaza" in t.kinds()]
    plain("bracket_koaza", koaza_towns, lambda t, k, n: t.pref + t.city + t.name + (f"（{k}）" if k else "") + n)

    def without_small_kana(town, koaza, number):
        short = SMALL_KANA.sub("", town.name)
        # Not where the short form is, or begins, another listed town's name.
        if any(t.name.startswith(short) and t is not town for t in data.towns_of[(town.pref, town.city)]):
            return None
        return town.pref + town.city + short + koaza + number
    plain("small_kana", [t for t in modelled if SMALL_KANA.search(t.name)], without_small_kana)
    rows += former_municipality_rows(data, w)
    rows += jo_number_rows(data, w)
    rows += subdivision_rows(data, w)
    rows += slip_rows(data, w)
    rows += former_area_rows(data, w)
    return rows


# Kanji written for one another by slips of the pen or of the input method.
SLIP_KANJI = "烏鳥廷延未末宮官"
# Kanji that tell neighbouring towns apart: one for another names another town.
CONTRASTING = ["東西南北", "上中下", "内外", "前後", "新旧古", "本元", "大小", "甲乙丙丁", "町村丁条区通", "表裏", "奥口"]
NUMERALS = "〇一二三四五六七八九十百千"


def variants_folded(name):
    """A name with the variant kanji the lookup folds (髙 as 高)."""
    return "".join(VARIANTS.get(c, c) if c in "髙嶋嶌﨑嵜莵篭舘峯冨曽桧渕槇邊澤" else c for c in name)


def as_read(name):
    """A name as the reader writes it: old kanji in their common form (龍 as 竜), ヶ/ケ/ガ as
    が, ノ as の, 通り as 通 (大通り is read as 大通)."""
    return read_alike(name).translate(str.maketrans("ヶケガノ", "がががの")).replace("通り", "通")


def folded(name):
    """A name as the lookup's spelling step compares writings: as read, variants folded,
    numerals and full-width digits as digits (延五線 as 延5線, beside 東五線 and 南５線)."""
    def value(m):
        try:
            return str(kanji_value(m.group()))
        except ValueError:
            return m.group()
    digits = str.maketrans("０１２３４５６７８９", "0123456789")
    return re.sub("[〇一二三四五六七八九十]+", value, variants_folded(as_read(name))).translate(digits)


def slip_rows(data, w):
    """A listed town with one kanji replaced by another, where no other town of its
    municipality fits that writing, no listed town begins it and no town anywhere is
    named so (鳥ヶ辻 for 烏ケ辻): read as the town. Compared as the lookup compares, the
    writing may fit other towns too: undecidable."""
    def kanji(c):
        return "一" <= c <= "龥" and c not in NUMERALS

    def contrasting(a, b):
        return any(a in g and b in g for g in CONTRASTING)

    def one_slip(written, name):
        name = variants_folded(name)
        if len(written) != len(name):
            return False
        diff = [(a, b) for a, b in zip(written, name) if a != b]
        return len(diff) == 1 and all(kanji(c) for c in diff[0]) and not contrasting(*diff[0])

    names = {t.name for t in data.towns.values()}
    # Names as read, by prefecture: a writing the lookup reads as a name of the region.
    read_names = collections.defaultdict(set)
    for t in data.towns.values():
        read_names[as_read(t.name)].add(t.pref)
    towns = [t for t in data.modelled if len(t.name) >= 2 and not t.city.startswith("京都市")]
    rows = []
    for town in golden.sample(w.rng, towns, PER_KIND * 3):
        if len(rows) >= PER_KIND:
            break
        at = [i for i, c in enumerate(town.name) if kanji(c) and c not in VARIANTS]
        if not at:
            continue
        i = w.pick(at)
        c = w.pick([k for k in SLIP_KANJI if k != town.name[i]])
        written = town.name[:i] + c + town.name[i + 1:]
        others = data.towns_of[(town.pref, town.city)]
        if written in names or contrasting(c, town.name[i]) or any(written.startswith(t.name) for t in others):
            continue
        # Every name the text may end at: before a lot letter too (西官乙88 is 西官 and 乙88).
        if sum(one_slip(w_, t.name) for t in others for w_ in {written, written.rstrip("甲乙丙丁")}) != 1:
            continue
        # Written as the lookup compares names (ヶ and ノ as が and の, old kanji and variants
        # folded, numerals as digits, on both sides), the writing may fit other towns as well:
        # the text does not decide ("***" with them). More than three towns, each by another
        # kanji, make it a name of its own, the catch-all's; each by the same kanji, "***"
        # with them and the catch-all. A name the prefecture lists is a name of its own; one
        # only other prefectures list is read as a slip of one town only.
        fits = [t for t in others if t is town or one_slip(folded(written), folded(t.name))]
        slipped_at = {next(i for i, (a, b) in enumerate(zip(folded(written), folded(t.name))) if a != b)
                      for t in fits}
        named_in = read_names.get(as_read(written), set())
        if town.pref in named_in or (named_in and len(fits) > 1) or (len(fits) > 3 and len(slipped_at) > 1):
            continue
        catch_all = {data.catch_all[(town.pref, town.city)]} if len(fits) > 3 and (town.pref, town.city) in data.catch_all \
            else set()
        row = town_written_row(w, data, "slip", town, written, town.name,
                               lambda number: {c for t in fits if t is not town for c in t.matching_codes(number)} |
                               catch_all)
        if row:
            rows.append(row)
    return rows


def town_after_oaza_rows(data, w):
    """A town the data lists on its own written after the 大字 it lies in, where the data
    names it as that 大字's koaza too (鶴賀（緑町） beside the town 緑町, 駒込（月見野）
    beside 月見野): the 大字's row for it, whose code is the one of the town where both agree."""
    pairs = []
    for town in data.modelled:
        names = {t.name for t in data.towns_of[(town.pref, town.city)]} - {town.name}
        pairs += [(town, code, koaza) for code, kind, value in town.records if kind == "koaza"
                  for koaza in value if koaza in names]
    rows = []
    for town, code, koaza in w.rng.choices(pairs, k=min(PER_KIND, 6 * len(pairs))):
        number = w.number_for(town, "koaza", [koaza])
        # 大字 is written before a 大字's name, not before one with 町 in it (福岡町福岡).
        marker = "" if "町" in town.name else w.pick(["", "大字"])
        number["oaza_written"] = bool(marker)
        address = w.prefecture(town.pref) + town.city + marker + town.name + koaza + w.written_number(number, "ascii")
        accepted = data.accepted(town, number, town.name + koaza)
        if code in accepted:
            rows.append(("town_after_oaza", address, code, ",".join(sorted(accepted))))
    return rows


def former_area_rows(data, w):
    """The former municipality's name written after the one that took it over
    (加賀市山中町下谷町), and a former city's area written as a ward (奥州市水沢区東町)."""
    candidates = former_candidates(data)
    rows = []
    for former, core, town, towns in golden.sample(w.rng, candidates, PER_KIND):
        if read := former_reading(w, former, core, town, towns):
            code, written, number, accepted = read
            rows.append(("former_name_after_municipality",
                         w.prefecture(town.pref) + town.city + county_less(former) + written + w.written_number(number, "ascii"),
                         code, accepted))
    cities = [c for c in candidates if c[0].endswith("市")]
    for former, core, town, towns in golden.sample(w.rng, cities, PER_KIND):
        if read := former_reading(w, former, core, town, towns):
            code, written, number, accepted = read
            rows.append(("former_city_as_ward",
                         w.prefecture(town.pref) + town.city + core + "区" + written + w.written_number(number, "ascii"),
                         code, accepted))
    return rows


def former_candidates(data):
    """(former name, its stem, a town of the municipality that took it over whose name
    begins with the stem, that municipality's towns) for each merger the data can show."""
    with open(CHANGES, encoding="utf-8") as f:
        changes = [r for r in csv.DictReader(f) if "・" not in r["変更前"] and "（" not in r["変更前"]]
    current = {n for t in data.towns.values() for n in (t.city, county_less(t.city))}
    modelled = set(map(id, data.modelled))
    candidates = []
    for c in changes:
        # A few rows write the prefecture again before the name (栃木県下都賀郡岩舟町).
        former = c["変更前"].removeprefix(c["都道府県"])
        core = re.sub(r"[町村市]$", "", county_less(former))
        keys = data.municipalities.get(c["変更後"], set()) | {(c["都道府県"], c["変更後"])}
        towns = [t for k in sorted(keys) if k[0] == c["都道府県"] for t in data.towns_of.get(k, [])]
        if former in current or county_less(former) in current:
            continue  # a current municipality keeps the name
        if len(core) < 2:
            continue  # a town of 高崎市 that begins with 新 tells nothing of the former 新町
        for t in towns:
            if id(t) in modelled and t.name.startswith(core):
                candidates.append((former, core, t, towns))
    return candidates


def former_reading(w, former, core, town, towns):
    """A number part of town, the town written without the former name (小見川 of 小見川町小見川),
    its number part, and the codes of every town of the municipality the text can be read as
    (as written, or after the former name); None where the record's own code is not one of them."""
    code, rk, value = w.pick(town.records)
    number = w.number_for(town, rk, value)
    koaza = number.get("koaza", "")
    rest = town.name[len(core):]
    # The 町 or 村 of a former town or village kept in its towns' names (泉町葉木 of 泉村), not where
    # it begins a name of two characters (大信町屋, 加世田村原): one character alone is no name.
    rest = rest[1:] if rest[:1] in ("町", "村") and len(rest) > 2 else rest
    written = (rest or town.name) + koaza
    # A town that keeps the former name (瀬戸町下 of 瀬戸町, in 岡山市東区) is read before a town
    # named as written alone (下, in 岡山市中区).
    accepted = set()
    for readings in ({core + written, core + "町" + written, core + "村" + written}, {written}):
        for t in towns:
            if t.name + koaza in readings:
                accepted |= t.matching_codes(number)
        if accepted:
            break
    if code not in accepted:
        return None
    return code, written, number, ",".join(sorted(accepted))


def former_municipality_rows(data, w):
    """A town of a merged municipality written after the former municipality's
    name (香取郡小見川町小見川123), where the town's name begins with the former one's."""
    candidates = former_candidates(data)
    # A former name of municipalities in several prefectures (白鳥町 of 郡上市 and of 東かがわ市)
    # is written with its prefecture: without it the text is any of them.
    prefectures = collections.defaultdict(set)
    with open(CHANGES, encoding="utf-8") as f:
        for c in csv.DictReader(f):
            prefectures[county_less(c["変更前"])].add(c["都道府県"])
    rows = []
    for former, core, town, towns in golden.sample(w.rng, candidates, PER_KIND):
        if read := former_reading(w, former, core, town, towns):
            code, written, number, accepted = read
            pref = w.prefecture(town.pref) or (town.pref if len(prefectures[county_less(former)]) > 1 else "")
            address = pref + w.pick([former, county_less(former)]) + written + w.written_number(number, "ascii")
            rows.append(("former_municipality", address, code, accepted))
    return rows


def jo_number_rows(data, w):
    """A 条 town written with its 条 as the first number (平岡二条3丁目5-10 as 平岡2-3-5-10)."""
    candidates = []
    for t in data.modelled:
        m = JO_TOWN.match(t.name)
        names = {o.name for o in data.towns_of[(t.pref, t.city)]}
        # Not where the part before the 条 is a town of its own: 2-3-5 would read as its chome.
        if m and t.kinds() <= {"whole", "chome"} and m.group(1) not in names:
            candidates.append((t, m.group(1), kanji_value(m.group(2))))
    rows = []
    for town, base, jo in golden.sample(w.rng, candidates, PER_KIND):
        code, rk, value = w.pick(town.records)
        number = w.number_for(town, rk, value) if rk == "chome" else \
            {"chome": w.rng.randint(1, 9), "block": w.small(), "house": w.rng.randint(1, 20)}
        accepted = town.matching_codes(number)
        if code in accepted:
            address = town.pref + town.city + base + f"{jo}-{number['chome']}-{number['block']}-{number['house']}"
            rows.append(("jo_number", address, code, ",".join(sorted(accepted))))
    return rows


CHIWARI_NAME = re.compile(r"(.+?)第?(\d+)地割")
CHIWARI_REMARK = re.compile(r"第(\d+)地割(?:~第(\d+)地割)?")
LINE_REMARK = re.compile(r"(\d+)(線|条)(?:~(\d+)\2)?")


def chiwari_name(name):
    """(base, first, last) of a town named by 地割 (種市第15地割〜第21地割, 越中畑64地割〜越中畑66地割,
    穴明22地割、穴明23地割); None for any other name."""
    parts = [CHIWARI_NAME.fullmatch(p) for p in re.split("[~、]", name)]
    if not all(parts) or len({p.group(1) for p in parts[1:] if not p.group(1).startswith("第")} - {parts[0].group(1)}):
        return None
    numbers = [int(p.group(2)) for p in parts]
    return parts[0].group(1), min(numbers), max(numbers)


def subdivision_rows(data, w):
    """Numbered subdivisions as the data splits a town: the 地割 written as the first number or with
    第 and 地割 (川井10-25 for 川井（第９地割〜第１１地割）, 種市16-12 for 種市第１５地割〜第２１地割), and
    the 線 or 条 number of a town split into 線 and 条 ranges (士幌西1線158 for 士幌西（１線〜３線）)."""
    cases = []  # (town, written base, unit, first, last, code)
    for t in data.towns.values():
        codes = {c for c, _, _ in t.records}
        rest = [c for c, k, _ in t.records if k == "rest"]
        # A lot alone after the town is its one code, or its row without a sub-area.
        code = codes.pop() if len(codes) == 1 else rest[0] if len(rest) == 1 else None
        if code and (found := chiwari_name(t.name.translate(ASCII_DIGITS))):
            cases.append((t, found[0], "地割", found[1], found[2], code))
    for r in read_records():
        m = re.fullmatch(r"([^（]+)（(.+)）", r["town"].translate(ASCII_DIGITS))
        if not m:
            continue
        if c := CHIWARI_REMARK.fullmatch(m.group(2)):
            town = data.towns.get((r["pref"], r["city"], m.group(1)))
            cases.append((town, m.group(1), "地割", int(c.group(1)), int(c.group(2) or c.group(1)), r["code"]))
        elif c := LINE_REMARK.fullmatch(m.group(2)):
            town = data.towns.get((r["pref"], r["city"], m.group(1)))
            cases.append((town, m.group(1), c.group(2), int(c.group(1)), int(c.group(3) or c.group(1)), r["code"]))
    rows = []
    for town, base, unit, first, last, code in w.rng.choices(cases, k=min(PER_KIND, 6 * len(cases))):
        if town is None:
            continue
        n, lot = w.rng.randint(first, last), w.rng.randint(1, 400)
        if unit == "地割":
            number = w.pick([f"{n}-{lot}", f"第{n}地割{lot}番地", f"{n}地割{lot}", f"{n}-{lot}-{w.rng.randint(1, 9)}"])
        else:
            number = w.pick([f"{n}{unit}{lot}番地", f"{n}{unit}{lot}"])
        rows.append(("numbered_subdivision", town.pref + town.city + base + number, code, code))
    return rows


def variant_rows(data, w):
    """A listed town written slightly differently: digits for its kanji number,
    the 町 of a former town left out, the other form of a character."""
    # A former town's name before the town (木之本町石道): at least two characters,
    # shared by three towns or more, followed by a name without numbers.
    former_town = re.compile(r"^(.{2,}?)町([^0-9０-９一二三四五六七八九十丁]{2,})$")
    prefixes = collections.Counter()
    for t in data.modelled:
        if m := former_town.match(t.name):
            prefixes[(t.pref, t.city, m.group(1))] += 1

    def variant(town):
        """(written form, the name it reads as): a character variant, or digits for
        the numeral of a name such as 一番町 or 二条, read as the town itself; the
        other forms may also read as a shorter listed town."""
        forms = []
        if m := NUMBERED_NAME.search(town.name):
            digits = str(kanji_value(m.group(1)))
            form = town.name[:m.start(1)] + digits + town.name[m.end(1):]
            # Digits before 番町, 番丁, 条 or 線 read as the name's numeral; before 番 or 号 also as a lot.
            forms.append((form, town.name if m.group(2) in ("番町", "番丁", "条", "線") else form))
        if (m := former_town.match(town.name)) and prefixes[(town.pref, town.city, m.group(1))] >= 3:
            forms.append((m.group(1) + m.group(2),) * 2)
        if any(c in VARIANTS for c in town.name):
            forms.append(("".join(VARIANTS.get(c, c) for c in town.name), town.name))
        return forms

    candidates = [(t, f) for t in data.modelled for f in variant(t)]
    rows = []
    for town, (form, read_as) in golden.sample(w.rng, candidates, PER_KIND):
        row = town_written_row(w, data, "town_variant", town, form, read_as)
        if row:
            rows.append(row)
    return rows


def town_written_row(w, data, kind, town, written, read_as, also=lambda number: set()):
    """A row of town written as written (without a koaza), its number part drawn from one of
    the town's records; None where that record's code is not one the text can be read as
    (read_as: the listed name the writing stands for; also(number): codes of other towns
    the text can be read as as well)."""
    code, rk, value = w.pick(town.records)
    number = w.number_for(town, rk, value)
    if "koaza" in number:
        return None
    # Written before the codes are looked at: how a lot is written (with or without 番) is one of them.
    address = town.pref + town.city + written + w.written_number(number, "ascii")
    accepted = data.accepted(town, number, read_as)
    return (kind, address, code, ",".join(sorted(accepted | also(number)))) if code in accepted else None


def kanji_value(text):
    """一 … 九十九 as a number."""
    digits = "〇一二三四五六七八九"
    if "十" not in text:
        return int("".join(str(digits.index(c)) for c in text))
    tens, _, ones = text.partition("十")
    return (digits.index(tens) if tens else 1) * 10 + (digits.index(ones) if ones else 0)


def floor_rows(data, w):
    """A building's floor; basement floors written the ways people write them."""
    rows = []
    for r, m in golden.sample(w.rng, data.floors, PER_KIND):
        building = m.group(1)
        towns = [t.name for t in data.towns_of[(r["pref"], r["city"])] if building.startswith(t.name)]
        town = max(towns, key=len, default="")
        block = w.pick(["", "1-1", "１－１", "2丁目3番1号"]) if town else ""
        text = town + block + building[len(town):] + w.pick(["", " ", "　"])
        if m.group(2):
            n = int(m.group(2).translate(ASCII_DIGITS))
            floor = w.pick([f"{n}階", f"{n}F", f"{n}f", f"{n}階".translate(FULL_WIDTH), f"{n}Ｆ".translate(FULL_WIDTH)])
        else:
            floor = w.pick(["B1F", "B2F", "B1", "地下1階", "地下２階", "地階", "Ｂ１Ｆ", "B1階"])
        rows.append(("floor", w.prefecture(r["pref"]) + r["city"] + text + floor, r["code"], r["code"]))
    return rows


def building_short_rows(data, w):
    """A building's floor with its ビルディング written ビル (丸の内ビル for 丸の内ビルディング), after
    the block number, as lists shorten it."""
    rows = []
    short = [(r, m) for r, m in data.floors if "ビルディング" in m.group(1) and m.group(2)]
    for r, m in golden.sample(w.rng, short, PER_KIND):
        building = m.group(1)
        towns = [t.name for t in data.towns_of[(r["pref"], r["city"])] if building.startswith(t.name)]
        town = max(towns, key=len, default="")
        if not town:
            continue
        name = building[len(town):].replace("ビルディング", "ビル", 1)
        n = int(m.group(2).translate(ASCII_DIGITS))
        text = town + w.pick(["1-1", "2丁目3番1号"]) + w.pick(["", " ", "　"]) + name + w.pick(["", " "])
        rows.append(("building_short", w.prefecture(r["pref"]) + r["city"] + text + w.pick([f"{n}階", f"{n}F"]),
                     r["code"], r["code"]))
    return rows


def kyoto_rows(data, w):
    """京都市 street forms; the same street form and town in two records of a ward is undecidable."""
    codes = collections.defaultdict(set)
    for r, town, street in data.kyoto:
        codes[(r["city"], street, town)].add(r["code"])
    rows = []
    rng = w.rng
    for r, town, street in rng.choices(data.kyoto, k=PER_KIND):
        number = w.pick(["", f"{rng.randint(1, 800)}", f"{rng.randint(1, 800)}番地", f"{rng.randint(1, 800)}-{rng.randint(1, 9)}"])
        accepted = codes[(r["city"], street, town)]
        rows.append(("kyoto", w.prefecture(r["pref"]) + r["city"] + street + town + number, r["code"], ",".join(sorted(accepted))))
    return rows


GRID_TOWN = re.compile(r"^([東西南北])([一二三四五六七八九十]+)条([東西南北])$")


def grid_short_rows(data, w):
    """A Hokkaido grid town written without its 条 and 丁目 (南一条西5丁目8-20 as 南1西5-8-20,
    南1西5): the chome is the first number."""
    candidates = []
    for t in data.modelled:
        if (m := GRID_TOWN.match(t.name)) and t.kinds() == {"chome"}:
            candidates.append((t, m.group(1) + str(kanji_value(m.group(2))) + m.group(3)))
    rows = []
    # Few towns: each is written several times, with other numbers.
    for town, written in w.rng.choices(candidates, k=min(PER_KIND, 4 * len(candidates))):
        code, rk, value = w.pick(town.records)
        number = w.number_for(town, rk, value)
        tail = w.pick([f"{number['chome']}", f"{number['chome']}-{number['block']}",
                       f"{number['chome']}-{number['block']}-{number['house']}"])
        accepted = data.accepted(town, number, town.name)
        if code in accepted:
            rows.append(("grid_short", town.pref + town.city + written + tail, code, ",".join(sorted(accepted))))
    return rows


def cho_for_tei_rows(data, w):
    """A town whose name ends in 丁 written with 町, read alike (和歌山市七番丁 as 七番町), where its
    municipality lists no town of that writing nor one the writing begins or goes on to."""
    candidates = []
    for t in data.modelled:
        if len(t.name) < 2 or not t.name.endswith("丁"):
            continue
        written = t.name[:-1] + "町"
        others = [o.name for o in data.towns_of[(t.pref, t.city)] if o is not t]
        # 丁 of 甲, 乙, 丙, 丁 (越知甲 … 越知丁) is read てい: no 町 is written for it.
        series = any(o == t.name[:-1] + c for o in others for c in "甲乙丙")
        # Nor another town read alike once の is left out (茶屋ノ町 may be 茶屋町).
        alike = {folded(o).replace("の", "") for o in others}
        if not series and folded(written).replace("の", "") not in alike and \
                not any(o.startswith(written) or written.startswith(o) for o in others):
            candidates.append((t, written))
    rows = []
    for town, written in golden.sample(w.rng, candidates, PER_KIND):
        if row := town_written_row(w, data, "cho_for_tei", town, written, town.name):
            rows.append(row)
    return rows


def unknown_town_rows(data, w):
    """An invented town in a real municipality: its catch-all code."""
    rows = []
    keys = sorted(data.catch_all)
    while len(rows) < PER_KIND:
        pref, city = w.pick(keys)
        town = w.pick(INVENTED) + w.pick(INVENTED) + w.pick("ケ丘台野原沢浜谷森田島") + w.pick(["", "町", "一丁目"])
        # Nor a name that begins with a listed town (燕葵森 in 燕市, which lists 燕): that
        # is the listed town followed by an unlisted 字, and takes the town's code.
        if any(town[:2] in t.name or town.startswith(t.name) for t in data.towns_of[(pref, city)]):
            continue
        tail = w.pick(["", f"{w.rng.randint(1, 3000)}", f"{w.small()}-{w.small()}"])
        code = data.catch_all[(pref, city)]
        rows.append(("unknown_town", pref + city + town + tail, code, code))
    return rows


def main():
    out = Path(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else SEED
    rows = address_rows(Data(read_records()), Writer(seed))
    golden.write_tsv(out, ["kind", "address", "zipcode", "accepted"], rows)
    print(f"wrote {out} ({len(rows)} rows)")


if __name__ == "__main__":
    main()
