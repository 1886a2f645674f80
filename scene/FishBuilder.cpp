// The fish builder's driver, the state reset with the start frame, and the
// skeleton with the spine's rest pose.
#include <cmath>

#include "scene/Fish.h"

void Fish::BuildModel(float x, float y, float z, float heading) {
  ResetState(x, y, z, heading);
  // The skeleton ends with the spine's rest pose: the link tables below find
  // each ring, slice and drag sample on the rest spine, so it must be in place
  // before them.
  BuildSkeleton();
  BuildBodyRings();
  BuildLinkTables();
  BuildBodyMesh();
  // The dorsal and anal fins stand on the finished body mesh.
  BuildEyes();
  BuildPectoralFins();
  BuildPelvicFins();
  BuildDorsalFin();
  BuildAnalFin();
}

void Fish::ResetState(float x, float y, float z, float heading) {
  PlanarCentre = Vec3(x, y, z);
  Position = Vec3(x, y, z);
  Heading = heading;

  for (int i = 0; i < FishHistoryLength; ++i) {
    BendHistory[i] = 0.0f;
    SpeedHistory[i] = 10.0f;
  }
  HistoryIndex = 0;

  BehaviourCode = FishBehaviourNone;
  BehaviourDuration = 0.0f;
  BehaviourTimer = 0.0f;
  TailBeatPhase = 0.0f;
  BendAngle = 0.0f;
  BendRate = 0.0f;

  LeftPectoralPhase = FishPectoralStartPhase;
  RightPectoralPhase = FishPectoralStartPhase;
  NextSaccadeTime = 0.0f;

  HeadingRate = 0.0f;
  PitchRate = 0.0f;
  PrevInertia = 0.0f;
  VerticalVelocity = 0.0f;
  SwimVelocity = Vec3(0.0f, 0.0f, 0.0f);

  // Start frame: the heading turns the forward and right axes in the swim plane.
  StartForward = Vec3(-std::sin(heading), 0.0f, std::cos(heading));
  StartSide = Vec3(std::cos(heading), 0.0f, std::sin(heading));
  ForwardAxis = StartForward;
  SideAxis = StartSide;
  UpAxis = Vec3(0.0f, 1.0f, 0.0f);
  HeadSide = SideAxis;
  HeadUp = UpAxis;
  PlanarVelocity = Vec3(0.0f, 0.0f, 0.0f);  // at rest (not ForwardAxis * 0, which can give -0)
}

void Fish::BuildSkeleton() {
  for (float& length : HeadLinkLengthsRaw) length = 1.1f;
  HeadLinkScale = 5.0f;
  for (float& length : BodyLinkLengthsRaw) length = 1.0f;

  // Unscaled positions along the axis, forward positive, joint 7 at 0 where
  // head and body meet.
  float u[FishJointCount];
  u[7] = 0.0f;
  for (int k = 0; k < FishHeadLinkCount; ++k) {
    float length = HeadLinkLengthsRaw[k];
    if (k == FishHeadLinkCount - 1) length *= HeadLinkScale;  // the tip link
    u[6 - k] = u[7 - k] + length;
  }
  for (int k = 0; k < FishBodyLinkCount; ++k) u[8 + k] = u[7 + k] - BodyLinkLengthsRaw[k];

  LengthJoint = 12;
  const int lengthJoint = 7 + LengthJoint;
  const float unscaledLength = u[0] - u[lengthJoint];
  const float tip = u[0];
  for (float& position : u) position -= tip;

  BodyLength = 20.0f;
  ModelScale = BodyLength / unscaledLength;

  float joint[FishJointCount];
  for (int k = 0; k < FishJointCount; ++k) joint[k] = u[k] * ModelScale;
  for (int k = 0; k < FishBodyJointCount; ++k) JointArcPositions[k] = joint[7] - joint[7 + k];
  for (int k = 0; k < FishLinkCount; ++k) LinkLengths[k] = joint[k] - joint[k + 1];

  // Pin the head tip and the joint the body length is measured to, so the last
  // body ring falls exactly on a joint.
  joint[0] = 0.0f;
  joint[lengthJoint] = -BodyLength;

  // Rest pose of the spine: straight along -z.
  for (int k = 0; k < FishJointCount; ++k) {
    SpineZ[k] = joint[k];
    SpineX[k] = 0.0f;
    SpineJoints[k] = Vec3(0.0f, 0.0f, joint[k]);
  }
  for (int k = 0; k < FishLinkCount; ++k) {
    SegmentTangent[k] = Vec3(0.0f, 0.0f, -1.0f);
    SegmentSide[k] = Vec3(1.0f, 0.0f, 0.0f);
    SegmentUp[k] = Vec3(0.0f, 1.0f, 0.0f);
  }
}
