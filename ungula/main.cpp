// SPDX-License-Identifier: MIT
// ungula: the volume of an ungula of a right circular cylinder.
#include "ungula/dialogue.h"

int main() { return dialogue(); }
