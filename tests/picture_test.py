#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The picture of the solid is well-formed SVG and is what its script draws."""
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

svg, script = sys.argv[1], sys.argv[2]
root = ElementTree.parse(svg).getroot()
if root.tag != "{http://www.w3.org/2000/svg}svg":
    sys.exit(f"{svg}: the root element is {root.tag}, not svg")
texts = " ".join(t.text or "" for t in root.iter("{http://www.w3.org/2000/svg}text"))
for name in ("cylinder", "base circle", "chord", "base segment", "diameter", "cutting plane"):
    if name not in texts:
        sys.exit(f"{svg}: no label '{name}'")
# Later elements are drawn over earlier ones: the near edge of the top
# circle stands in front of the cut face inside the cylinder.
order = [e.get("id") for e in root.iter() if e.get("id")]
for name in ("cut-face", "top-near-edge", "top-far-edge"):
    if name not in order:
        sys.exit(f"{svg}: no element {name}")
if order.index("top-near-edge") < order.index("cut-face"):
    sys.exit(f"{svg}: the cut face hides the near edge of the top circle")
# Arrowheads of different dimensions stand apart: no two ends of two
# dimension lines nearer than two arrowheads' length.
ends = []
for i, e in enumerate(root.iter("{http://www.w3.org/2000/svg}line")):
    if e.get("class") == "dimension":
        for x, y in (("x1", "y1"), ("x2", "y2")):
            ends.append((i, float(e.get(x)), float(e.get(y))))
if len({i for i, _, _ in ends}) < 3:
    sys.exit(f"{svg}: fewer than three dimension lines")
for i, x, y in ends:
    for j, x2, y2 in ends:
        if i < j and (x - x2) ** 2 + (y - y2) ** 2 < 20.0 ** 2:
            sys.exit(f"{svg}: arrowheads at ({x}, {y}) and ({x2}, {y2}) collide")
drawn = subprocess.run([sys.executable, script], check=True, capture_output=True, text=True)
with open(svg, encoding="utf-8") as f:
    if f.read() != drawn.stdout:
        sys.exit(f"{svg} is not what {script} draws: run it again")
print("picture_test: well-formed, labelled, and up to date")
