#pragma once
// The net the benchmarks sample: the start-up net with its four inner points
// raised, so that the surface is curved and its coordinates are of every shape.

#include <memory>

#include "geometry/grid.h"
#include "geometry/mesh.h"

inline std::unique_ptr<Mesh> CurvedNet() {
  auto net = MakeGrid(4, 4);
  net->Normalize();
  for (int k : {5, 6, 9, 10}) {
    Vector3 p = net->GetVertices().GetPoint(k);
    p.y = 0.6f;
    net->GetVertices().SetPoint(k, p);
  }
  return net;
}
