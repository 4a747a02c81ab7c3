#pragma once
// A point or direction of three single-precision coordinates; a plain value.

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3() = default;
  Vector3(float px, float py, float pz) : x(px), y(py), z(pz) {}

  void CopyFrom(const Vector3& v) { *this = v; }

  // Component-wise sum, each rounded to float. The sum of two floats formed in
  // double and rounded once more is the float sum itself, so float arithmetic
  // gives the same bits.
  void Add(const Vector3& v) {
    x = x + v.x;
    y = y + v.y;
    z = z + v.z;
  }

  // Every component multiplied by s, each product rounded to float.
  void Scale(float s) {
    x = s * x;
    y = s * y;
    z = s * z;
  }

  friend bool operator==(const Vector3&, const Vector3&) = default;
};
