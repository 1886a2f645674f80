// The frame's brightness: the fade-in over the first simulated seconds and the
// ambient grey, light levels and background colour that follow from it.
#pragma once

#include <cstdint>

constexpr float FadeInStart = 1.25f;  // simulated seconds
constexpr float FadeInEnd = 2.25f;
constexpr float FullAmbientGrey = 119.0f;  // per channel
constexpr float FullLight0Level = 0.6f;
constexpr float FullLight1Level = 0.4f;

// 0 up to FadeInStart, rising linearly to 1 at FadeInEnd, 1 from then on.
float FadeFactorAt(float simTime);

struct FrameLighting {
  float Fade;
  float Light0Level;        // diffuse grey of light 0
  float Light1Level;        // diffuse grey of light 1
  std::uint32_t Ambient;    // grey in red, green and blue, alpha 0
  std::uint32_t Background; // opaque water colour scaled by the fade: clear and fog colour
};

// The components are 0 to 255; each scaled value is truncated and cut to 8 bits.
FrameLighting FrameLightingAt(float simTime, std::int32_t red, std::int32_t green,
                              std::int32_t blue);
