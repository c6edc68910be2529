// The point readers: two expressions each, with the separators after them.
#pragma once

namespace sirvane {

struct ExpressionContext;

void ReadFirstPoint(ExpressionContext& rt);   // FirstX, FirstY
void ReadSecondPoint(ExpressionContext& rt);  // SecondX, SecondY
void ReadTwoPoints(ExpressionContext& rt);

}  // namespace sirvane
