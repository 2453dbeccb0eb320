#!/usr/bin/python3
"""Workbooks made and read by openpyxl, so that the tests see TAVORU's workbook
reader and writer against another program's.

  openpyxl_tool.py fixture OUT.xlsx   writes the workbook the tests read
  openpyxl_tool.py dump IN.xlsx       prints every cell with a value:
                                      sheet!A1<TAB>kind<TAB>value
"""
import datetime
import sys

import openpyxl


def fixture(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "顧客"
    sheet.append(["顧客番号", "氏名", "郵便番号", "住所", "登録日", "有効", "比率"])
    sheet.append([1, "山田 太郎", 600001, None, datetime.date(2024, 1, 31), True, 0.25])
    sheet.append([2, "佐藤\n花子", 1000001, None, datetime.datetime(2024, 2, 29, 13, 45, 0), False, -1.5e-07])
    sheet.append([3, "鈴木", "100-0005", None, datetime.time(9, 30), None, 1234567890123])
    memo = book.create_sheet("メモ")
    memo["A1"] = "備考"
    memo["B3"] = 42
    memo["C4"] = "=B3*2"  # openpyxl stores no computed value: read as empty
    book.save(path)


def dump(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                value = cell.value
                kind = {bool: "b", int: "n", float: "n", str: "s"}.get(type(value), "other")
                print(f"{sheet.title}!{cell.coordinate}\t{kind}\t{value}")


if __name__ == "__main__":
    {"fixture": fixture, "dump": dump}[sys.argv[1]](sys.argv[2])
