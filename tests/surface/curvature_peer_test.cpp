// The curvature against an independent implementation: OpenCASCADE evaluates
// the same net as a Geom_BezierSurface, and GeomLProp_SLProps gives K and H.
// OpenCASCADE's pole (i, j) has i along U: our row r (parameter u) is its
// i = r + 1, our column c its j = c + 1, so both take dP/du x dP/dv as the
// normal and H has the same sign. Its MaxCurvature >= MinCurvature are the
// principal curvatures with the same sign as H.

#include <gtest/gtest.h>

#include <Geom_BezierSurface.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "geometry/vector3.h"
#include "surface/bezier_patch.h"

namespace {

TEST(CurvaturePeerTest, AgreesWithOpenCascadeOnRandomNets) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  std::uniform_real_distribution<double> parameter(0.0, 1.0);
  int compared = 0;
  int principal = 0;
  for (int netIndex = 0; netIndex < 10; ++netIndex) {
    std::array<Vector3, 16> net;
    TColgp_Array2OfPnt poles(1, 4, 1, 4);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        // A grid over the unit square with random heights and jitter: curved
        // everywhere, regular almost everywhere.
        const Vector3 p(static_cast<float>(r) / 3.0f + 0.2f * coordinate(rng), 0.6f * coordinate(rng),
                        static_cast<float>(c) / 3.0f + 0.2f * coordinate(rng));
        net[static_cast<std::size_t>(4 * r + c)] = p;
        poles.SetValue(r + 1, c + 1, gp_Pnt(p.x, p.y, p.z));
      }
    }
    const BezierPatch patch(net);
    Handle(Geom_BezierSurface) peer = new Geom_BezierSurface(poles);
    for (int sample = 0; sample < 100; ++sample) {
      const double u = parameter(rng), v = parameter(rng);
      SCOPED_TRACE("net " + std::to_string(netIndex) + " at u = " + std::to_string(u) +
                   ", v = " + std::to_string(v));
      GeomLProp_SLProps props(peer, u, v, 2, 1e-9);
      const SurfaceCurvature ours = patch.CurvatureAt(u, v);
      // Regular: a tangent plane well away from vanishing, where both sides
      // have well-conditioned answers.
      const PatchJet jet = patch.Evaluate(u, v);
      const double e = jet.du[0] * jet.du[0] + jet.du[1] * jet.du[1] + jet.du[2] * jet.du[2];
      const double g = jet.dv[0] * jet.dv[0] + jet.dv[1] * jet.dv[1] + jet.dv[2] * jet.dv[2];
      if (!props.IsCurvatureDefined() || !ours.regular || ours.E * ours.G - ours.F * ours.F < 1e-6 * e * g) {
        continue;
      }
      ++compared;
      // Relative, with a floor far below the curvatures of these nets (order
      // 1) for K or H that pass through zero.
      EXPECT_NEAR(ours.gaussian, props.GaussianCurvature(), 1e-9 * std::fabs(props.GaussianCurvature()) + 1e-12);
      EXPECT_NEAR(ours.mean, props.MeanCurvature(), 1e-9 * std::fabs(props.MeanCurvature()) + 1e-12);
      // The principal curvatures, where they are apart: at an umbilic the
      // root of H^2 - K turns any rounding into a difference of its square
      // root (both programs' answers are then good only to ~1e-8).
      const double kmax = props.MaxCurvature(), kmin = props.MinCurvature();
      if (kmax - kmin > 1e-3 * (std::fabs(kmax) + std::fabs(kmin))) {
        ++principal;
        EXPECT_NEAR(ours.maxPrincipal, kmax, 1e-9 * std::fabs(kmax) + 1e-12);
        EXPECT_NEAR(ours.minPrincipal, kmin, 1e-9 * std::fabs(kmin) + 1e-12);
      }
      const gp_Dir n = props.Normal();
      EXPECT_NEAR(ours.normal[0], n.X(), 1e-9);
      EXPECT_NEAR(ours.normal[1], n.Y(), 1e-9);
      EXPECT_NEAR(ours.normal[2], n.Z(), 1e-9);
    }
  }
  // Nearly every sample of these nets is regular.
  EXPECT_GT(compared, 950);
  EXPECT_GT(principal, 900);
}

}  // namespace
