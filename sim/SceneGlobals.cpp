/*
 * Defines the state that the scene's parts share and puts it back to its starting values on
 * demand. Each starting value other than zero is a named constant, read by both the definition and
 * ResetSceneGlobals, so a freshly loaded program and a reset scene begin alike. A variable added
 * here needs a line in both places. The definitions and the reset keep the same order, which makes
 * the two easy to compare.
 */
#include "sim/SceneGlobals.h"

#include <cstring>

namespace {

// Load values that are not zero.
constexpr float LoadFormationSwitchTime = -1.0f;
constexpr std::int32_t LoadFormationMode = 1;
constexpr std::int32_t LoadCirclingDirection = 1;
constexpr std::int32_t LoadSchoolResting = 1;
// Already above LoadRestLength: 11 > 10 makes the first SteerSchoolCentre call start a leg at
// once, although the school loads as resting.
constexpr float LoadRestTimer = 11.0f;
constexpr float LoadRestLength = 10.0f;
constexpr float LoadSchoolDamping = 3.0f;
constexpr std::int32_t LoadMarkerGate = 1;
constexpr float LoadBottomLimitY = 5.0f;
constexpr float LoadFrontLimitZ = -100.0f;
constexpr float LoadColourTimer = 10.0f;
constexpr float LoadColourPeriod = 5.0f;
constexpr std::int32_t LoadPalettePhase = 1;
constexpr std::int32_t LoadCameraMode = 5;
constexpr std::int32_t LoadOverheadSubMode = 2;
constexpr float LoadShotLength = -1.0f;
constexpr float LoadCameraFov = 40.0f;
constexpr float LoadCameraNear = 50.0f;
constexpr std::uint8_t LoadReflectionsOn = 1;

// The array is taken by reference, so sizeof covers the whole table; a plain pointer does not bind
// here. All bytes zero reads as 0.0f in each float.
template <typename T, std::size_t N>
void Zero(T (&a)[N]) {
  std::memset(a, 0, sizeof a);
}

}  // namespace

float dt = 0.0f;
// The integer count is the clock's source and simTime is derived from it, so the two must be set
// back together.
std::int64_t SimStepCount = 0;
float simTime = 0.0f;

float FormationTimer = 0.0f;
// The timer loads as 0, which is above -1, so from the load values the first SwitchFormation call
// leaves circling for the gathered formation and draws a real switch time.
float FormationSwitchTime = LoadFormationSwitchTime;
std::int32_t FormationMode = LoadFormationMode;
std::int32_t CirclingDirection = LoadCirclingDirection;
Vec3 FormationOffsets[SchoolFishCount] = {};

Vec3 Waypoints[SchoolWaypointCount] = {};
std::int32_t WaypointIndex = 0;
Vec3 SchoolCentre = {0.0f, 0.0f, 0.0f};
Vec3 SchoolCentreVelocity = {0.0f, 0.0f, 0.0f};
Vec3 SchoolCentreCopy = {0.0f, 0.0f, 0.0f};
float SchoolCentreSpeed = 0.0f;
std::int32_t SchoolResting = LoadSchoolResting;
float RestTimer = LoadRestTimer;
float RestLength = LoadRestLength;
Vec3 LegDirection = {0.0f, 0.0f, 0.0f};
float LegMaxSpeed = 0.0f;
float SchoolDamping = LoadSchoolDamping;

Vec3 CameraChasePoint = {0.0f, 0.0f, 0.0f};
Vec3 CameraChaseVelocity = {0.0f, 0.0f, 0.0f};

std::int32_t MarkerGate = LoadMarkerGate;

Vec3 PairOffsets[SchoolFishCount][SchoolFishCount] = {};
float PairDistances[SchoolFishCount][SchoolFishCount] = {};
float PrevPairDistances[SchoolFishCount][SchoolFishCount] = {};
float BottomLimitY = LoadBottomLimitY;
float FrontLimitZ = LoadFrontLimitZ;

Vec3 FollowerPositions[SchoolFishCount] = {};
Vec3 PicturePositions[PictureCount] = {};

float ColourTimer = LoadColourTimer;
float ColourPeriod = LoadColourPeriod;
std::int32_t PalettePhase = LoadPalettePhase;
std::int32_t FogTargetRed = 0;
std::int32_t FogTargetGreen = 0;
std::int32_t FogTargetBlue = 0;

std::int32_t CameraMode = LoadCameraMode;
std::int32_t OverheadSubMode = LoadOverheadSubMode;
float ShotTimer = 0.0f;
float ShotLength = LoadShotLength;
float ShotRandoms[6] = {};
float ShotStartChasePoint[2] = {};
Vec3 CameraEye = {0.0f, 0.0f, 0.0f};
Vec3 CameraLookAt = {0.0f, 0.0f, 0.0f};
float CameraFov = LoadCameraFov;
float CameraNear = LoadCameraNear;

std::uint32_t BackgroundColour = 0;
std::uint8_t ReflectionsOn = LoadReflectionsOn;

void ResetSceneGlobals() {
  const Vec3 zero(0.0f, 0.0f, 0.0f);

  dt = 0.0f;
  SimStepCount = 0;
  simTime = 0.0f;

  FormationTimer = 0.0f;
  FormationSwitchTime = LoadFormationSwitchTime;
  FormationMode = LoadFormationMode;
  CirclingDirection = LoadCirclingDirection;
  Zero(FormationOffsets);

  Zero(Waypoints);
  WaypointIndex = 0;
  SchoolCentre = zero;
  SchoolCentreVelocity = zero;
  SchoolCentreCopy = zero;
  SchoolCentreSpeed = 0.0f;
  SchoolResting = LoadSchoolResting;
  RestTimer = LoadRestTimer;
  RestLength = LoadRestLength;
  LegDirection = zero;
  LegMaxSpeed = 0.0f;
  SchoolDamping = LoadSchoolDamping;

  CameraChasePoint = zero;
  CameraChaseVelocity = zero;
  MarkerGate = LoadMarkerGate;

  Zero(PairOffsets);
  Zero(PairDistances);
  Zero(PrevPairDistances);
  BottomLimitY = LoadBottomLimitY;
  FrontLimitZ = LoadFrontLimitZ;

  Zero(FollowerPositions);
  Zero(PicturePositions);

  ColourTimer = LoadColourTimer;
  ColourPeriod = LoadColourPeriod;
  PalettePhase = LoadPalettePhase;
  FogTargetRed = 0;
  FogTargetGreen = 0;
  FogTargetBlue = 0;
  // The current fog colour goes back along with its targets; resetting the targets alone would
  // leave the old colour in place.
  FogRed = 0;
  FogGreen = 0;
  FogBlue = 0;

  CameraMode = LoadCameraMode;
  OverheadSubMode = LoadOverheadSubMode;
  ShotTimer = 0.0f;
  ShotLength = LoadShotLength;
  Zero(ShotRandoms);
  Zero(ShotStartChasePoint);
  CameraEye = zero;
  CameraLookAt = zero;
  CameraFov = LoadCameraFov;
  CameraNear = LoadCameraNear;

  BackgroundColour = 0;
  ReflectionsOn = LoadReflectionsOn;
}
