"""Writes an .xls workbook for the customer import tests.

usage: make_workbook.py <out.xls> <spec.json>
spec: {"sheets": [{"name": "sheet1", "rows": [[cell, ...], ...]}, ...]}
A cell is text, a number, null (left empty) or {"date": "2024-05-01"}.
"""
import datetime
import json
import sys

import xlwt


def main():
    out, spec_path = sys.argv[1], sys.argv[2]
    with open(spec_path, encoding="utf-8") as f:
        spec = json.load(f)
    book = xlwt.Workbook(encoding="utf-8")
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for sheet in spec["sheets"]:
        ws = book.add_sheet(sheet["name"])
        for r, row in enumerate(sheet["rows"]):
            for c, cell in enumerate(row):
                if cell is None:
                    continue
                if isinstance(cell, dict) and "date" in cell:
                    d = datetime.datetime.strptime(cell["date"], "%Y-%m-%d")
                    ws.write(r, c, d, date_style)
                else:
                    ws.write(r, c, cell)
    book.save(out)


if __name__ == "__main__":
    main()
