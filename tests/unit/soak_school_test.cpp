// One simulated hour of the whole school, frame by frame as the saver runs it,
// checking what must hold on every frame however the chaotic motion goes:
// finite values, rigid links, orthonormal axes, a wrapping history ring,
// mirror-image skin halves and fin rays of their built lengths. The cheap
// checks run every frame, the ones that walk every vertex every few frames.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "tests/unit/school_scene.h"

namespace {

// Under the sanitizers every vector operation is an instrumented call and a
// frame costs some 40 times more; there the run is two simulated minutes,
// which take every code path of the swimming many times over (and the ring
// round two dozen times). The whole hour runs in the plain build.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif
#ifdef SOAK_SANITIZED
constexpr int SoakFrames = 2 * 60 * 60;
#else
constexpr int SoakFrames = 60 * 60 * 60;  // one simulated hour
#endif
constexpr int HeavyEvery = 15;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const SceneVertex& v) { return Finite(v.Position) && Finite(v.Normal); }
template <typename T, std::size_t N>
bool Finite(const T (&a)[N]) {
  for (const T& v : a) {
    if (!Finite(v)) return false;
  }
  return true;
}

bool Near(float a, float b, float tol) { return std::fabs(a - b) <= tol * (1 + std::fabs(b)); }
bool Near(const Vec3& a, const Vec3& b, float tol) {
  return Near(a.x, b.x, tol) && Near(a.y, b.y, tol) && Near(a.z, b.z, tol);
}

// The first broken rule, if any.
class Checker {
 public:
  bool ok() const { return what_.empty(); }
  const std::string& what() const { return what_; }
  void Check(bool holds, int frame, int fish, const char* rule, int item = -1) {
    if (holds || !ok()) return;
    std::ostringstream s;
    s << rule << ": frame " << frame << ", fish " << fish;
    if (item >= 0) s << ", item " << item;
    what_ = s.str();
  }

 private:
  std::string what_;
};

void CheckEveryFrame(const Fish& f, int frame, int i, int prevHistory, Checker& c) {
  c.Check(Finite(f.Position) && Finite(f.PlanarVelocity) && Finite(f.Speed) && Finite(f.Heading) &&
              Finite(f.HeadingRate) && Finite(f.PitchRate) && Finite(f.BendAngle) &&
              Finite(f.TwistAngle) && Finite(f.HeadSide) && Finite(f.HeadUp),
          frame, i, "finite motion state");
  const Vec3 s = f.SideAxis, u = f.UpAxis, w = f.ForwardAxis;
  c.Check(Near(Length(s), 1, 1e-4f) && Near(Length(u), 1, 1e-4f) && Near(Length(w), 1, 1e-4f) &&
              std::fabs(Dot(s, u)) < 1e-4f && std::fabs(Dot(u, w)) < 1e-4f &&
              std::fabs(Dot(w, s)) < 1e-4f,
          frame, i, "orthonormal axes");
  c.Check(f.HistoryIndex == (prevHistory + 1) % FishHistoryLength, frame, i, "history ring step");
  for (int k = 0; k < FishLinkCount; ++k) {
    const Vec3 link = f.SpineJoints[k + 1] - f.SpineJoints[k];
    c.Check(Near(Length(link), f.LinkLengths[k], 2e-4f), frame, i, "link length", k);
  }
}

// Ray k joins vertices 2k and 2k + 1 (root then tip, or tip then root).
void CheckRays(const SceneVertex* v, int rays, const float* lengths, int frame, int i,
               const char* rule, Checker& c) {
  for (int k = 0; k < rays; ++k) {
    const Vec3 d = v[2 * k + 1].Position - v[2 * k].Position;
    c.Check(Near(Length(d), lengths[k], 2e-4f), frame, i, rule, k);
  }
}

void CheckEveryFewFrames(const Fish& f, int frame, int i, Checker& c) {
  c.Check(Finite(f.BodyVertices[0]) && Finite(f.BodyVertices[1]), frame, i, "finite skin");
  c.Check(Finite(f.SpineX) && Finite(f.SpineZ) && Finite(f.SegmentNormalX) &&
              Finite(f.SegmentNormalZ) && Finite(f.SegmentTangent) && Finite(f.SegmentSide) &&
              Finite(f.SegmentUp) && Finite(f.SpineJoints) && Finite(f.SegmentBends),
          frame, i, "finite spine");
  c.Check(Finite(f.BendHistory) && Finite(f.SpeedHistory) && Finite(f.MassPointPrevX) &&
              Finite(f.MassPointPrevZ) && Finite(f.MassPointRefZ) && Finite(f.PrevInertia) &&
              Finite(f.PlanarCentre) && Finite(f.SwimVelocity) && Finite(f.VerticalVelocity) &&
              Finite(f.AvoidanceForce) && Finite(f.SwimTarget) && Finite(f.TailBeatPhase) &&
              Finite(f.BendRate) && Finite(f.TwistRate) && Finite(f.DorsalWavePhaseB),
          frame, i, "finite history and state");
  c.Check(Finite(f.LeftPectoralRays) && Finite(f.RightPectoralRays) &&
              Finite(f.LeftPectoralMembrane) && Finite(f.RightPectoralMembrane) &&
              Finite(f.LeftPectoralRootTip) && Finite(f.RightPectoralRootTip) &&
              Finite(f.LeftPelvicFin) && Finite(f.RightPelvicFin) && Finite(f.DorsalFinVertices) &&
              Finite(f.AnalFinVertices) && Finite(f.LeftEyePosition) &&
              Finite(f.RightEyePosition) && Finite(f.EyeYaw) && Finite(f.EyeRoll),
          frame, i, "finite fins and eyes");

  // Mirror halves: the right point is the left one moved 2 x across the link's
  // side vector; the tail's flutter swings both halves of a ring rigidly, so
  // there only their distance is kept. Normals mirror the same way.
  for (int r = 0; r < FishRingCount; ++r) {
    const int j = f.RingJoint[r];
    const Vec3 t = f.SegmentTangent[j], s = f.SegmentSide[j], u = f.SegmentUp[j];
    for (int p = 0; p < FishRingPointCount; ++p) {
      const SceneVertex& right = f.BodyVertices[0][r][p];
      const SceneVertex& left = f.BodyVertices[1][r][p];
      const Vec3 rest = f.RingRestPoints[r][p], n = f.RingRestNormals[r][p];
      const int item = r * FishRingPointCount + p;
      const Vec3 across = right.Position - left.Position;
      if (r <= 20) {
        c.Check(Near(across, s * (2 * rest.x), 2e-4f), frame, i, "mirror skin", item);
      } else {
        c.Check(Near(Length(across), 2 * std::fabs(rest.x), 2e-4f), frame, i, "mirror tail", item);
      }
      c.Check(Near(right.Normal - left.Normal, s * (2 * n.x), 2e-4f) &&
                  Near(right.Normal + left.Normal, (t * -n.z + u * n.y) * 2, 2e-4f),
              frame, i, "mirror normals", item);
    }
  }

  CheckRays(f.LeftPectoralRays, FishPectoralRayCount, f.LeftPectoralRayLengths, frame, i,
            "left pectoral ray", c);
  CheckRays(f.RightPectoralRays, FishPectoralRayCount, f.RightPectoralRayLengths, frame, i,
            "right pectoral ray", c);
  CheckRays(f.LeftPelvicFin, FishPelvicRayCount, f.LeftPelvicRayLengths, frame, i,
            "left pelvic ray", c);
  CheckRays(f.RightPelvicFin, FishPelvicRayCount, f.RightPelvicRayLengths, frame, i,
            "right pelvic ray", c);
  CheckRays(f.DorsalFinVertices, FishDorsalRayCount, f.DorsalRayLengths, frame, i,
            "dorsal ray", c);
  CheckRays(f.AnalFinVertices, FishAnalRayCount, f.AnalFinRayLengths, frame, i, "anal ray", c);
}

void CheckScene(int frame, Checker& c) {
  c.Check(Finite(SchoolCentre) && Finite(CameraChasePoint) && Finite(CameraEye) &&
              Finite(CameraLookAt) && Finite(CameraFov) && Finite(simTime),
          frame, -1, "finite scene");
}

TEST(Soak, OneSimulatedHourKeepsEveryInvariant) {
  SchoolScene scene(0x5EED);
  Checker c;
  int history[SchoolFishCount];
  for (int i = 0; i < SchoolFishCount; ++i) history[i] = scene.fish[i].HistoryIndex;
  int wraps = 0;
  for (int frame = 0; frame < SoakFrames && c.ok(); ++frame) {
    scene.Frame();
    for (int i = 0; i < SchoolFishCount; ++i) {
      const Fish& f = scene.fish[i];
      CheckEveryFrame(f, frame, i, history[i], c);
      if (f.HistoryIndex < history[i]) ++wraps;
      history[i] = f.HistoryIndex;
      if (frame % HeavyEvery == 0) CheckEveryFewFrames(f, frame, i, c);
    }
    CheckScene(frame, c);
  }
  ASSERT_TRUE(c.ok()) << c.what();
  EXPECT_EQ(simTime, SoakFrames / 60.0f);
  EXPECT_EQ(wraps, SchoolFishCount * (SoakFrames / FishHistoryLength));
}

}  // namespace
