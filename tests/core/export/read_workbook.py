"""Reads an .xlsx back with openpyxl and prints what a test checks, as JSON."""
import json
import sys

import openpyxl


def side(s):
    return s.style if s is not None else None


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    ws = wb.worksheets[0]
    cells = []
    for row in ws.iter_rows():
        out = []
        for c in row:
            v = c.value
            if hasattr(v, "isoformat"):
                v = v.date().isoformat() if hasattr(v, "date") else v.isoformat()
            out.append({
                "v": v,
                "t": c.data_type,
                "fmt": c.number_format,
                "font": c.font.name,
                "size": c.font.sz,
                "bold": bool(c.font.b),
                "h": c.alignment.horizontal,
                "vert": c.alignment.vertical,
                "border": [side(c.border.left), side(c.border.right), side(c.border.top), side(c.border.bottom)],
            })
        cells.append(out)
    widths = {}
    for key, dim in ws.column_dimensions.items():
        widths[key] = dim.width
    print(json.dumps({"sheets": len(wb.worksheets), "maxRow": ws.max_row, "maxCol": ws.max_column,
                      "cells": cells, "widths": widths}, ensure_ascii=False))


main()
