// One simulated fish: rest geometry, meshes ready for drawing, spine, physical
// state, head frame, bend and speed history and behaviour state, all in one
// fixed-layout record without heap memory. The scene keeps 18 of them in one
// zero-filled block, so every field without another start value starts as zero
// bytes.
//
// Body frame: x to the fish's right, y up, z toward the head; the head tip at
// z = 0, the body along negative z. 28 spine joints (joint 0 = head tip), link k
// joins joints k and k+1. 26 body rings of 9 points (point 0 on the back line,
// point 8 on the belly line). Body mesh half 0 is the right side, half 1 the left.
//
// The builder members are defined in scene/, the simulation members in sim/.
#pragma once

#include <cstdint>
#include <type_traits>

#include "app/SceneVertex.h"
#include "app/VectorMath.h"

constexpr int FishJointCount = 28;
constexpr int FishLinkCount = 27;
constexpr int FishHeadLinkCount = 7;        // links 0-6
constexpr int FishBodyLinkCount = 20;       // links 7-26
constexpr int FishBodyJointCount = 21;      // joints 7..27, the arc table
constexpr int FishRingCount = 26;
constexpr int FishRingPointCount = 9;
constexpr int FishMassSliceCount = 25;
constexpr int FishDragSampleCount = 24;
constexpr int FishHistoryLength = 300;
constexpr int FishBodyHalfVertexCount = FishRingCount * FishRingPointCount;  // 234
constexpr int FishBodyVertexCount = 2 * FishBodyHalfVertexCount;             // 468
constexpr int FishBodyTriangleCount = 800;
constexpr int FishBodyProperTriangleCount = 640;  // 640-799 are the tail fin
constexpr int FishTailFinTriangleCount = FishBodyTriangleCount - FishBodyProperTriangleCount;
constexpr int FishEyeVertexCount = 37;
constexpr int FishEyeTriangleCount = 54;
constexpr int FishPectoralRayCount = 5;
constexpr int FishPectoralMembraneVertexCount = 18;
constexpr int FishPectoralMembraneTriangleCount = 22;
constexpr int FishPelvicRayCount = 5;
constexpr int FishPelvicTriangleCount = 8;  // drawn as a strip over the 10 vertices
constexpr int FishDorsalRayCount = 11;
constexpr int FishDorsalTriangleCount = 20;
constexpr int FishAnalRayCount = 6;
constexpr int FishAnalTriangleCount = 10;

// The start value of each pectoral fin's stroke phase (3 pi / 2).
constexpr float FishPectoralStartPhase = 4.712389f;
// The behaviour code of "no behaviour chosen yet", and of the cruise.
constexpr std::int32_t FishBehaviourNone = -100;
constexpr std::int32_t FishBehaviourCruise = 1001;

// The 22 triangles of a pectoral membrane over its 18 vertices (rows of 3, 4,
// 4, 4 and 3 points from root to tip); the same for every fish and both fins.
inline constexpr std::uint16_t PectoralMembraneIndices[FishPectoralMembraneTriangleCount * 3] = {
    0,  1,  4,  4,  3,  0,  1,  2,  5,  5,  4,  1,  2,  6,  5,  3,  4,  8,  8,  7,  3,  4,
    5,  9,  9,  8,  4,  5,  6,  10, 10, 9,  5,  7,  8,  12, 12, 11, 7,  8,  9,  13, 13, 12,
    8,  9,  10, 14, 14, 13, 9,  11, 12, 16, 16, 15, 11, 12, 13, 17, 17, 16, 12, 13, 14, 17};

// Rest elevation of each dorsal ray above the backward direction, in radians
// (80, 70, 63, 60, 48, 43, 38, 31, 24, 7 and 0 degrees).
inline constexpr float DorsalRayAngles[FishDorsalRayCount] = {
    1.396263f, 1.221730f, 1.099557f, 1.047198f, 0.8377581f, 0.7504916f,
    0.6632251f, 0.5410520f, 0.4188790f, 0.1221730f, 0.0f};

struct Fish {
  // ---- AnalFin: the unpaired fin on the belly line of rings 10-15 ----
  SceneVertex AnalFinVertices[12];  // ray k: vertex 2k = tip, 2k+1 = root
  float AnalFinRayLengths[FishAnalRayCount];
  float AnalFinRayAngles[FishAnalRayCount];
  std::uint16_t AnalFinIndices[FishAnalTriangleCount * 3];
  std::uint16_t AnalFinIndicesReversed[FishAnalTriangleCount * 3];
  float AnalFinWavePhase;
  float FinWaveRate;  // never changed: stays 0 for the whole run

  // ---- Skeleton ----
  float HeadLinkLengthsRaw[FishHeadLinkCount];  // entry k joins joints 6-k and 7-k
  float BodyLinkLengthsRaw[FishBodyLinkCount];  // entry k joins joints 7+k and 8+k
  float LinkLengths[FishLinkCount];
  float HeadLinkScale;
  std::int32_t LengthJoint;
  float BodyLength;
  float ModelScale;

  // ---- BodyRings: rest shape of the right half ----
  Vec3 RingRestPoints[FishRingCount][FishRingPointCount];
  Vec3 RingRestNormals[FishRingCount][FishRingPointCount];
  float RingJointOffset[FishRingCount];
  std::int32_t RingJoint[FishRingCount];

  // ---- Mass slices ----
  float MassPointMass[FishMassSliceCount];
  std::int32_t MassPointJoint[FishMassSliceCount];
  float MassPointOffset[FishMassSliceCount];
  float MassPointRefZ[FishMassSliceCount];
  float MassPointPrevX[FishMassSliceCount];
  float MassPointPrevZ[FishMassSliceCount];

  // ---- Drag samples ----
  float SegmentDragCoefficient[FishDragSampleCount];
  std::int32_t DragSampleJoint[FishDragSampleCount];
  float TotalMass;

  // ---- Motion state ----
  Vec3 PlanarCentre;
  Vec3 Position;
  float VerticalVelocity;
  Vec3 PlanarVelocity;
  float Heading;
  float HeadingRate;
  float Speed;
  float PitchRate;
  float VerticalForce;
  float PitchTorque;
  Vec3 StartForward;
  Vec3 StartSide;
  Vec3 ForwardAxis;
  Vec3 SideAxis;
  Vec3 UpAxis;
  Vec3 SwimVelocity;

  // ---- Forces from the scene update ----
  Vec3 AvoidanceForce;
  Vec3 PlaneForce;
  Vec3 FloorForce;
  Vec3 FrontWallForce;

  // ---- HeadFrame: written by drawing, read by the next step ----
  Vec3 HeadSide;
  Vec3 HeadUp;

  // ---- Stroke period ----
  std::int32_t TailBeatPeriod;  // hundredths of a second

  // ---- BodyMesh ----
  SceneVertex BodyVertices[2][FishRingCount][FishRingPointCount];
  std::uint16_t BodyIndices[FishBodyTriangleCount * 3];

  // ---- Spine ----
  float SpineX[FishJointCount];
  float SpineZ[FishJointCount];
  float SegmentNormalX[FishLinkCount];
  float SegmentNormalZ[FishLinkCount];
  Vec3 SegmentTangent[FishLinkCount];
  Vec3 SegmentSide[FishLinkCount];
  Vec3 SegmentUp[FishLinkCount];
  Vec3 SpineJoints[FishJointCount];

  // ---- EyeMesh and eyes ----
  SceneVertex EyeVertices[FishEyeVertexCount];
  std::uint16_t EyeIndices[FishEyeTriangleCount * 3];
  float EyeSetBack;
  float EyeSpread;
  Vec3 LeftEyePosition;
  Vec3 RightEyePosition;
  float NextSaccadeTime;
  float EyeYaw;
  float EyeRoll;

  // ---- PectoralFin, left ----
  SceneVertex LeftPectoralRays[2 * FishPectoralRayCount];  // 2k = root, 2k+1 = tip
  float LeftPectoralRayLengths[FishPectoralRayCount];
  float LeftPectoralRayAngles[FishPectoralRayCount];
  float LeftPectoralRayCurrent[FishPectoralRayCount];
  float LeftPectoralPhase;
  float LeftPectoralSpread;      // never changed
  float LeftPectoralRootTip[4];  // root x, root z, tip x, tip z (planar body frame)
  float LeftPectoralOpening;
  SceneVertex LeftPectoralMembrane[FishPectoralMembraneVertexCount];

  // ---- PectoralFin, right ----
  SceneVertex RightPectoralRays[2 * FishPectoralRayCount];
  float RightPectoralRayLengths[FishPectoralRayCount];
  float RightPectoralRayAngles[FishPectoralRayCount];
  float RightPectoralRayCurrent[FishPectoralRayCount];
  float RightPectoralPhase;
  float RightPectoralSpread;
  float RightPectoralRootTip[4];
  float RightPectoralOpening;
  SceneVertex RightPectoralMembrane[FishPectoralMembraneVertexCount];

  // ---- PelvicFin, left and right ----
  SceneVertex LeftPelvicFin[2 * FishPelvicRayCount];  // 2k = root, 2k+1 = tip
  float LeftPelvicRayLengths[FishPelvicRayCount];
  float LeftPelvicRayAngles[FishPelvicRayCount];
  SceneVertex RightPelvicFin[2 * FishPelvicRayCount];
  float RightPelvicRayLengths[FishPelvicRayCount];
  float RightPelvicRayAngles[FishPelvicRayCount];

  // ---- DorsalFin ----
  SceneVertex DorsalFinVertices[2 * FishDorsalRayCount];  // 2k = root, 2k+1 = tip
  float DorsalRayLengths[FishDorsalRayCount];
  std::uint16_t DorsalFinIndices[FishDorsalTriangleCount * 3];
  std::uint16_t DorsalFinIndicesReversed[FishDorsalTriangleCount * 3];
  float DorsalWavePhaseA;
  float DorsalWavePhaseB;

  // ---- Rotation memory ----
  float PrevInertia;

  // ---- History rings ----
  float BendHistory[FishHistoryLength];
  float SpeedHistory[FishHistoryLength];
  std::int32_t HistoryIndex;

  // ---- Behaviour state ----
  float BehaviourTimer;
  float BehaviourDuration;
  std::int32_t BehaviourCode;
  Vec3 SwimTarget;

  // ---- Bends and twist ----
  float JointArcPositions[FishBodyJointCount];  // distance of joint 7+k behind joint 7
  float SegmentBends[FishBodyJointCount];
  float BendAngle;
  float BendRate;
  float TwistAngle;
  float TwistRate;
  float TailBeatPhase;

  // ==== Builder (scene/) ====

  // Turns a zero-filled record into a fish ready to swim and to be drawn, at
  // world position (x, y, z) with the given heading in radians.
  void BuildModel(float x, float y, float z, float heading);

  // The builder's steps, in the order BuildModel runs them.
  void ResetState(float x, float y, float z, float heading);  // state reset and start frame
  void BuildSkeleton();      // joints, link lengths, arc table and the spine's rest pose
  void BuildBodyRings();     // RingRestPoints
  void BuildLinkTables();    // ring links, mass slices, drag samples (reads SpineZ)
  void BuildBodyMesh();      // rest normals, body vertices, index list
  void BuildEyes();          // EyeMesh and the eye placement
  void BuildPectoralFins();  // both rigs and their membranes' normals and texture coordinates
  void BuildPelvicFins();    // both pelvic strips
  void BuildDorsalFin();     // reads the body mesh's back line
  void BuildAnalFin();       // reads the body mesh's belly line

  // ==== Simulation (sim/) ====

  // One step of dt: history, behaviour and stroke, spine, pectoral rigs, water
  // forces, rigid-body motion, axes and world position.
  void SimulateStep();
  // The stroke routine of the cruise behaviour; h is the step length in seconds.
  void CruiseStroke(float h);
  // Pose the pectoral fins on the current spine; h is the step length in
  // seconds (0 at scene set-up).
  void RigLeftPectoralFin(float h);
  void RigRightPectoralFin(float h);
  void UpdateEyes();
  void UpdateSkin();
  void FlapLeftPelvicFin();
  void FlapRightPelvicFin();
  void WaveDorsalFin();
  void WaveAnalFin();
};

// The block of fish is zero-filled and copied as bytes.
static_assert(std::is_trivial<Fish>::value, "Fish must stay a plain record");
static_assert(std::is_standard_layout<Fish>::value, "Fish must stay a plain record");
