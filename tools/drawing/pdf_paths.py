#!/usr/bin/env python3
"""Prints how many path segments (moveto and lineto operators) the page streams of a PDF
file draw: a measure of how much a program printed, without rendering it.

usage: pdf_paths.py FILE.pdf
"""

import re
import sys
import zlib


def path_segments(data):
    count = 0
    for match in re.finditer(rb"stream\r?\n(.*?)\r?\nendstream", data, re.S):
        stream = match.group(1)
        try:
            stream = zlib.decompress(stream)
        except zlib.error:
            pass
        count += len(re.findall(rb"[-\d.]+ [-\d.]+ [ml]\b", stream))
    return count


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: pdf_paths.py FILE.pdf")
    with open(sys.argv[1], "rb") as pdf:
        print(path_segments(pdf.read()))
