#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws docs/ungula.svg: an ungula in a right circular cylinder, labelled.

Run `python3 docs/ungula_svg.py > docs/ungula.svg` after changing it.  The
solid is drawn in an oblique view from above and in front: x to the right,
y towards the viewer, z up; a point (x, y, z) lands at (x, K*y - z).
"""
import math

R = 100.0          # radius
S = 70.0           # sagitta
H = 170.0          # height of the ungula, at the arc's farthest point
CYL = 250.0        # height of the cylinder drawn around it
PHI = math.radians(-62)  # from the axis to the arc's farthest point: back right
K = 0.5            # foreshortening of depth
OX, OY = 290.0, 330.0  # where the axis meets the base, on the page

u = (math.cos(PHI), math.sin(PHI))
half = math.acos((R - S) / R)  # half-angle of the segment at the axis


def page(x, y, z=0.0):
    return (OX + x, OY + K * y - z)


def wall(t, z=0.0):
    return page(R * math.cos(t), R * math.sin(t), z)


def rise(t):
    """Height of the cutting plane above the base at wall angle t."""
    d = R * math.cos(t - PHI) - (R - S)  # distance from the chord's line
    return H * d / S


def path(points, close=False):
    p = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f"M {p}" + (" Z" if close else "")


def steps(a, b, n=90):
    return [a + (b - a) * i / n for i in range(n + 1)]


out = []
emit = out.append
emit('<?xml version="1.0" encoding="UTF-8"?>')
emit('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="480" '
     'viewBox="0 0 600 480" font-family="DejaVu Sans, Arial, sans-serif" font-size="14">')
emit('<title>An ungula: the piece of a cylinder that a plane through a chord of the base '
     'circle cuts off</title>')
emit('<defs><marker id="arrow" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" '
     'markerHeight="7" orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" '
     'fill="#222"/></marker></defs>')
emit('<rect width="100%" height="100%" fill="white"/>')

# The cylinder: its hidden back edges dashed, the outline and top plain.
# The top circle's near half is drawn last of all: it stands in front of
# the cut face, which lies inside the cylinder.
back = [wall(t) for t in steps(math.pi, 2 * math.pi)]
front = [wall(t) for t in steps(0, math.pi)]
topback = [wall(t, CYL) for t in steps(math.pi, 2 * math.pi)]
topfront = [wall(t, CYL) for t in steps(0, math.pi)]
emit(f'<path d="{path(back)}" fill="none" stroke="#888" stroke-dasharray="5,4"/>')
emit(f'<path id="top-far-edge" d="{path(topback)}" fill="none" stroke="#555"/>')
for x in (-R, R):
    a, b = page(x, 0), page(x, 0, CYL)
    emit(f'<line x1="{a[0]:.1f}" y1="{a[1]:.1f}" x2="{b[0]:.1f}" y2="{b[1]:.1f}" stroke="#555"/>')

# The segment lies at the back, so that the plane rises away from the
# viewer and shows its upper face.  Under it, drawn first and seen through
# it: the ungula's wall and the base segment between the chord and the arc.
ta, tb = PHI - half, PHI + half
face = [wall(t) for t in steps(ta, tb)] + [wall(t, rise(t)) for t in steps(tb, ta)]
emit(f'<path d="{path(face, True)}" fill="#dbe7f3" stroke="none"/>')
arc = [wall(t) for t in steps(ta, tb)]
emit(f'<path d="{path(arc, True)}" fill="#f2d98c" stroke="#b08a1e" stroke-dasharray="4,3"/>')

# The cutting plane, from the chord up to the height above the arc.
edge = [wall(t, rise(t)) for t in steps(ta, tb)]
emit(f'<path id="cut-face" d="{path(edge, True)}" fill="#7fb0dc" fill-opacity="0.55" '
     'stroke="#2b6cb0" stroke-width="1.5"/>')

# The near halves of the base circle and of the top over everything.
emit(f'<path d="{path(front)}" fill="none" stroke="#333" stroke-width="1.5"/>')
emit(f'<path id="top-near-edge" d="{path(topfront)}" fill="none" stroke="#555"/>')

# The chord.
A, B = wall(ta), wall(tb)
emit(f'<line x1="{A[0]:.1f}" y1="{A[1]:.1f}" x2="{B[0]:.1f}" y2="{B[1]:.1f}" stroke="#b7410e" '
     'stroke-width="2.5"/>')


def dim(a, b, colour="#222"):
    emit(f'<line class="dimension" x1="{a[0]:.1f}" y1="{a[1]:.1f}" x2="{b[0]:.1f}" '
         f'y2="{b[1]:.1f}" stroke="{colour}" stroke-width="1.5" marker-start="url(#arrow)" '
         'marker-end="url(#arrow)"/>')


def label(x, y, text, anchor="start", colour="#222", weight="normal"):
    emit(f'<text x="{x:.1f}" y="{y:.1f}" text-anchor="{anchor}" fill="{colour}" '
         f'font-weight="{weight}">{text}</text>')


def leader(frm, to, text, anchor="start"):
    emit(f'<line x1="{frm[0]:.1f}" y1="{frm[1]:.1f}" x2="{to[0]:.1f}" y2="{to[1]:.1f}" '
         'stroke="#666" stroke-width="0.8"/>')
    label(to[0] + (4 if anchor == "start" else -4), to[1] + 5, text, anchor)


# The sagitta, from the middle of the chord to the arc, on the base.
M = page((R - S) * u[0], (R - S) * u[1])
P = page(R * u[0], R * u[1])
dim(M, P, "#7a2e00")
vx, vy = P[0] - M[0], P[1] - M[1]
n = math.hypot(vx, vy)
label((M[0] + P[0]) / 2 + 12 * vy / n, (M[1] + P[1]) / 2 - 12 * vx / n + 5, "s", "middle",
      "#7a2e00", "bold")

# The height, upright at the arc's point farthest from the chord: the
# upright itself thin, its dimension line beside it between extension
# lines, so that its arrowheads stand apart from the sagitta's at the foot.
Ptop = page(R * u[0], R * u[1], H)
OFF = 30
emit(f'<line x1="{P[0]:.1f}" y1="{P[1]:.1f}" x2="{Ptop[0]:.1f}" y2="{Ptop[1]:.1f}" '
     'stroke="#1a4d80" stroke-width="0.8" stroke-dasharray="3,3"/>')
for q in (P, Ptop):
    emit(f'<line x1="{q[0] + 3:.1f}" y1="{q[1]:.1f}" x2="{q[0] + OFF + 5:.1f}" y2="{q[1]:.1f}" '
         'stroke="#1a4d80" stroke-width="0.8"/>')
dim((P[0] + OFF, P[1]), (Ptop[0] + OFF, Ptop[1]), "#1a4d80")
label(P[0] + OFF - 6, (P[1] + Ptop[1]) / 2, "h", "end", "#1a4d80", "bold")

# The diameter, below the base, with extension lines from the circle.
yd = OY + K * R + 38
for x in (-R, R):
    emit(f'<line x1="{OX + x:.1f}" y1="{OY + 4:.1f}" x2="{OX + x:.1f}" y2="{yd + 6:.1f}" '
         'stroke="#888" stroke-width="0.8"/>')
dim((OX - R, yd), (OX + R, yd))
label(OX, yd + 20, "diameter d", "middle", "#222", "bold")

# Names of the parts, each with a leader from a point on it.
cyl = page(-R, 0, CYL * 0.8)
leader(cyl, (cyl[0] - 45, cyl[1] - 25), "cylinder", "end")
circ = wall(math.radians(150))
leader(circ, (OX - R - 45, circ[1] + 40), "base circle", "end")
cho = (A[0] * 0.7 + B[0] * 0.3, A[1] * 0.7 + B[1] * 0.3)
leader(cho, (OX - R - 45, cho[1] + 5), "chord", "end")
seg = page((R - S * 0.35) * math.cos(PHI - half * 0.5), (R - S * 0.35) * math.sin(PHI - half * 0.5))
leader(seg, (OX - R - 45, seg[1] - 55), "base segment", "end")
pl = wall(PHI + half * 0.5, rise(PHI + half * 0.5) * 0.45)
# Between the dimension line of h and the wall, clear of both.
pl = (pl[0] * 0.93 + OX * 0.07, pl[1])
leader(pl, (OX + R + 40, pl[1] - 60), "cutting plane")
label(OX + R + 44, pl[1] - 60 + 18, "through the chord")

emit('</svg>')
print("\n".join(out))
