/*
 * Turns simulated time into one fade factor and scales the lights, ambient grey and background by
 * it, so the picture brightens as a whole.
 */
#include "render/FrameLighting.h"

float FadeFactorAt(float simTime) {
  if (simTime >= FadeInEnd) return 1.0f;
  // Time 1.75 gives 0.5.
  const float f = (simTime - FadeInStart) / (FadeInEnd - FadeInStart);
  return f < 0.0f ? 0.0f : f;
}

namespace {
std::uint32_t ScaledByte(std::int32_t component, float fade) {
  // Going through a signed integer keeps a negative product defined before the mask.
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<float>(component) * fade)) &
         0xFFu;
}
}  // namespace

FrameLighting FrameLightingAt(float simTime, std::int32_t red, std::int32_t green,
                              std::int32_t blue) {
  FrameLighting l;
  l.Fade = FadeFactorAt(simTime);
  l.Light0Level = FullLight0Level * l.Fade;
  l.Light1Level = FullLight1Level * l.Fade;
  const std::uint32_t grey = static_cast<std::uint32_t>(static_cast<std::int32_t>(FullAmbientGrey * l.Fade));
  // At half fade the grey is 59, which makes 0x003B3B3B.
  l.Ambient = grey << 16 | grey << 8 | grey;
  l.Background = 0xFF000000u | ScaledByte(red, l.Fade) << 16 | ScaledByte(green, l.Fade) << 8 |
                 ScaledByte(blue, l.Fade);
  return l;
}
