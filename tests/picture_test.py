#!/usr/bin/env python3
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
drawn = subprocess.run([sys.executable, script], check=True, capture_output=True, text=True)
with open(svg, encoding="utf-8") as f:
    if f.read() != drawn.stdout:
        sys.exit(f"{svg} is not what {script} draws: run it again")
print("picture_test: well-formed, labelled, and up to date")
