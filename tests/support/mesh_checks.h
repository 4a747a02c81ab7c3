#pragma once
// Checks on meshes that several suites make: a face's corners, and points
// compared bit for bit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "geometry/mesh.h"

// The corners of `f`, in boundary order.
inline std::vector<int> Corners(const Face& f) {
  std::vector<int> out;
  for (int i = 0; i < f.GetCount(); ++i) out.push_back(f.GetIndex(i));
  return out;
}

// Every coordinate of `points`, bit for bit, in order.
inline std::vector<std::uint32_t> Bits(std::span<const Vector3> points) {
  std::vector<std::uint32_t> out;
  for (const Vector3& p : points) {
    out.push_back(std::bit_cast<std::uint32_t>(p.x));
    out.push_back(std::bit_cast<std::uint32_t>(p.y));
    out.push_back(std::bit_cast<std::uint32_t>(p.z));
  }
  return out;
}
inline std::vector<std::uint32_t> Bits(const Mesh& mesh) { return Bits(mesh.GetVertices().Points()); }

// Fails, naming the first point that differs, unless `a` and `b` hold the
// same bits (so -0 differs from 0, and a NaN equals only itself).
inline void ExpectSameBits(std::span<const Vector3> a, std::span<const Vector3> b,
                           const std::string& what = "vertex") {
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t k = 0; k < a.size(); ++k) {
    ASSERT_EQ(Bits(a.subspan(k, 1)), Bits(b.subspan(k, 1))) << what << " " << k;
  }
}
inline void ExpectSameBits(const Mesh& a, const Mesh& b) {
  ExpectSameBits(a.GetVertices().Points(), b.GetVertices().Points());
}
