// SPDX-License-Identifier: MIT
// The volume of an ungula of a right circular cylinder.
#ifndef UNGULA_UNGVOL_H
#define UNGULA_UNGVOL_H

// The volume cut off by a plane through a chord of the base circle of
// radius r, rising to height h above the point of the base segment's arc
// farthest from the chord; s is the segment's sagitta, 0 < s <= 2r.
double ungvol(double h, double s, double r);

#endif
