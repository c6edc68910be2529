// The point readers: two expressions each, with the separators after them.
#pragma once

namespace sirvane {

struct Runtime;

void ReadFirstPoint(Runtime& rt);   // FirstX, FirstY
void ReadSecondPoint(Runtime& rt);  // SecondX, SecondY
void ReadTwoPoints(Runtime& rt);

}  // namespace sirvane
