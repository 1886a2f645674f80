// Scenes under water: a sunlit coral reef with its fish, and jellyfish
// drifting in deep water.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/ScenePictures.h"

namespace {

constexpr float Pi = 3.14159265f;

// One tapered limb of a branching coral.
struct Limb {
  // The end a is nearer the root and has radius ra; the end b has radius rb. Both are in picture
  // units.
  float ax, ay, bx, by, ra, rb;
};

// A coral grown from (x, y) upward at angle (0 = straight up), forking at every
// level with slightly random spread and length.
void Grow(std::vector<Limb>& out, float x, float y, float angle, float length, float radius, int depth,
          std::uint32_t seed) {
  // y grows downward, so subtracting the cosine sends angle 0 up, and a positive angle leans
  // right.
  float ex = x + length * std::sin(angle), ey = y - length * std::cos(angle);
  out.push_back({x, y, ex, ey, radius, radius * 0.78f});
  // A call with depth d adds 2^(d+1) - 1 limbs in all: 63 for depth 5 and 255 for depth 7. Each
  // further level doubles the work DrawCoral does for a sample.
  if (depth == 0) return;
  for (int side = 0; side < 2; ++side) {
    float spread = (0.28f + 0.35f * CellRandom(depth, side, seed)) * (side ? 1.0f : -1.0f);
    // The swapped arguments and the shifted seed draw a number separate from the one used for the
    // spread.
    float next = length * (0.68f + 0.2f * CellRandom(side, depth, seed + 7u));
    // Handing on only 0.7 of the angle bends the growth back upright: a limb leaning 0.5 passes on
    // 0.35 before the spread. The child starts with the radius its parent ended with, so the joint
    // has no step. Each side gets its own seed, for example 342 and 343 from 11; unsigned
    // arithmetic simply wraps at deeper levels.
    Grow(out, ex, ey, angle * 0.7f + spread, next, radius * 0.78f, depth - 1, seed * 31u + side + 1u);
  }
}

struct Coral {
  std::vector<Limb> limbs;
  float left, top, right, bottom;  // bounds, for a quick rejection
  Rgba base, tip;
};

Coral MakeCoral(float x, float y, float length, float radius, int depth, std::uint32_t seed, Rgba base, Rgba tip) {
  // The bounds start inverted, left and top at 1, right and bottom at 0, so the limbs pull them
  // into place. A trunk at x = 0.36 with radius 0.011 already brings left to 0.349 or less and
  // right to 0.371 or more.
  Coral c{{}, 1, 1, 0, 0, base, tip};
  Grow(c.limbs, x, y, 0.0f, length, radius, depth, seed);
  for (const Limb& l : c.limbs) {
    c.left = std::min({c.left, l.ax - l.ra, l.bx - l.rb});
    c.right = std::max({c.right, l.ax + l.ra, l.bx + l.rb});
    c.top = std::min({c.top, l.ay - l.ra, l.by - l.rb});
    c.bottom = std::max({c.bottom, l.ay + l.ra, l.by + l.rb});
  }
  return c;
}

// Grown once, on the first call, and shared from then on. PaintCoralReef asks for the corals at
// every sample, and growing 381 limbs each time would be far too slow.
const std::vector<Coral>& Corals() {
  static const std::vector<Coral> corals = {
      MakeCoral(0.36f, 0.90f, 0.085f, 0.011f, 5, 11u, MakeRgb(0.92f, 0.42f, 0.40f), MakeRgb(1.0f, 0.78f, 0.70f)),
      MakeCoral(0.70f, 0.93f, 0.075f, 0.010f, 5, 23u, MakeRgb(0.95f, 0.62f, 0.22f), MakeRgb(1.0f, 0.90f, 0.55f)),
      MakeCoral(0.05f, 0.80f, 0.06f, 0.0045f, 7, 37u, MakeRgb(0.62f, 0.16f, 0.40f), MakeRgb(0.90f, 0.40f, 0.62f)),
  };
  return corals;
}

// Paints a coral over c: each limb a rounded tube, lighter toward its tips.
Rgba DrawCoral(Rgba c, const Coral& coral, float x, float y, float px) {
  // The margin of px leaves room for the soft edge around the outermost limbs.
  if (x < coral.left - px || x > coral.right + px || y < coral.top - px || y > coral.bottom + px) return c;
  float best = 1e9f, level = 0, roundness = 0;
  const size_t n = coral.limbs.size();
  for (size_t i = 0; i < n; ++i) {
    const Limb& l = coral.limbs[i];
    float t;
    float d = SegmentDistance(x, y, l.ax, l.ay, l.bx, l.by, t);
    float r = l.ra + (l.rb - l.ra) * t;
    // Compares distances to the surface, not to the centre line, so a thick limb can win over a
    // thin one whose axis is nearer: 0.010 from a limb of radius 0.011 gives -0.001 and beats
    // 0.006 from one of radius 0.004, which gives 0.002.
    if (d - r < best) {
      best = d - r;
      // Runs from 0 for the first limb to 1 for the last. The divisor needs more than one limb,
      // which any depth of at least 1 provides.
      level = std::log2(1.0f + static_cast<float>(i)) / std::log2(static_cast<float>(n));
      // The profile of a round tube: 1 on the axis, 0.8 at six tenths of the radius, 0 at the
      // edge. The clamp keeps the root's argument from going negative outside the limb.
      roundness = std::sqrt(Clamp01(1.0f - (d / r) * (d / r)));
    }
  }
  float cover = Inside(best, px);
  if (cover <= 0.0f) return c;
  Rgba colour = Mix(coral.base, coral.tip, SmoothStep(0.3f, 1.0f, level));
  colour = Scale(colour, 0.55f + 0.55f * roundness);
  return Mix(c, colour, cover);
}

// Brain-coral mounds resting on the sand.
struct Mound {
  // (cx, base) is the centre of an ellipse with half axes rx and ry, of which mainly the upper
  // half is drawn.
  float cx, base, rx, ry;
  Rgba colour;
  std::uint32_t seed;
};
const Mound Mounds[] = {
    {0.14f, 0.93f, 0.17f, 0.15f, MakeRgb(0.80f, 0.55f, 0.32f), 301u},
    {0.55f, 0.97f, 0.13f, 0.09f, MakeRgb(0.55f, 0.40f, 0.66f), 302u},
    {0.90f, 0.95f, 0.15f, 0.17f, MakeRgb(0.72f, 0.70f, 0.36f), 303u},
};

Rgba DrawMound(Rgba c, const Mound& m, float x, float y, float px) {
  float dx = (x - m.cx) / m.rx, dy = (y - m.base) / m.ry;
  // dy is negative above the base. The cut at 0.2 gives the mound a flat foot a fifth of ry below
  // its centre, while 1.2 elsewhere leaves room for the wobbling outline.
  if (std::fabs(dx) > 1.2f || dy > 0.2f || dy < -1.2f) return c;
  float wobble = 0.06f * (FractalNoise(x * 30.0f, y * 30.0f, m.seed, 3) - 0.5f);
  // Scaling by the smaller half axis turns the unitless distance into roughly picture units, as
  // Inside compares it with px. For the first mound, dx = 1.1 at dy = 0 gives about 0.015 before
  // the wobble.
  float d = (std::sqrt(dx * dx + dy * dy) - 1.0f - wobble) * std::min(m.rx, m.ry);
  float cover = Inside(d, px);
  if (cover <= 0.0f) return c;
  // Meandering grooves and a light from above.
  float meander = std::fabs(std::sin(28.0f * FractalNoise(x * 9.0f, y * 9.0f, m.seed + 5u, 3)));
  // The middle of the crown gets 1.15 and the middle of the foot 0.65.
  float light = 0.55f + 0.5f * Clamp01(-dy) + 0.1f * std::sqrt(Clamp01(1.0f - dx * dx));
  Rgba colour = Scale(m.colour, light * (0.72f + 0.34f * meander));
  return Mix(c, colour, cover);
}

struct ReefFish {
  // length is half the body, which spans -1 to 1 in DrawFish. facing is 1 for a fish heading right
  // and -1 for one heading left.
  float cx, cy, length, facing;
  int kind;  // 0 yellow tang, 1 clownfish, 2 blue tang
};
const ReefFish Fish[] = {
    {0.62f, 0.40f, 0.075f, -1.0f, 0}, {0.28f, 0.56f, 0.055f, 1.0f, 1}, {0.80f, 0.62f, 0.065f, -1.0f, 2},
    {0.45f, 0.30f, 0.045f, -1.0f, 0}, {0.18f, 0.36f, 0.05f, 1.0f, 2},
};

Rgba DrawFish(Rgba c, const ReefFish& f, float x, float y, float px) {
  // Multiplying by facing mirrors the fish, so the head is at positive u whichever way it swims.
  const float u = (x - f.cx) / f.length * f.facing, v = (y - f.cy) / f.length;
  if (u < -1.7f || u > 1.1f || std::fabs(v) > 0.9f) return c;
  const float height = f.kind == 0 ? 0.62f : (f.kind == 1 ? 0.42f : 0.52f);
  // The size of a texel in the fish's own units, for the tests on u and v.
  const float edge = px / f.length;
  // Body: an egg shape, fuller toward the head; tail: a forked fan behind it.
  float half = height * std::sqrt(Clamp01(1.0f - u * u)) * (1.0f + 0.15f * u);
  // Beyond either end half is zero, and the second factor ends the body there instead of letting
  // the soft edge run on along v = 0.
  float body = Inside(std::fabs(v) - half, edge * 1.5f) * Inside(std::fabs(u) - 1.0f, edge);
  // The tail starts at u = -0.9, inside the body's end at -1, so that no gap opens between them.
  float tailU = -u - 0.9f;
  float tail = (tailU > 0.0f && tailU < 0.6f) ? Inside(std::fabs(v) - (0.12f + 0.55f * tailU), edge * 1.5f) : 0.0f;
  tail *= Inside(tailU - 0.55f + 0.25f * std::fabs(v), edge);
  // Fins along the back and the belly, tallest in the middle.
  float finReach = (f.kind == 0 ? 0.30f : 0.16f) * Clamp01(1.0f - std::fabs(u + 0.15f) / 0.6f);
  // This area takes in the middle of the body too, so fins - body further down picks out just the
  // part that sticks out.
  float fins = Inside(std::fabs(v) - half - finReach, edge * 1.5f) * Inside(std::fabs(u + 0.15f) - 0.6f, edge);
  float cover = std::max({body, tail, fins});
  if (cover <= 0.0f) return c;
  Rgba colour;
  switch (f.kind) {
    case 0:
      colour = MakeRgb(1.0f, 0.84f, 0.12f);
      break;
    case 1: {
      colour = MakeRgb(1.0f, 0.45f, 0.06f);
      for (float band : {0.45f, -0.15f, -0.75f}) {
        float d = std::fabs(u - band);
        // The dark band goes first and is wider; the white one over it leaves a dark border 0.03
        // wide on either side.
        colour = Mix(colour, MakeRgb(0.08f, 0.05f, 0.04f), Inside(d - 0.11f, edge * 2));
        colour = Mix(colour, MakeRgb(1.0f, 0.98f, 0.95f), Inside(d - 0.08f, edge * 2));
      }
      break;
    }
    default:
      colour = MakeRgb(0.12f, 0.34f, 0.88f);
      // The factor body keeps the dark stripe off the fins and the tail.
      colour = Mix(colour, MakeRgb(0.04f, 0.06f, 0.20f), Inside(std::fabs(v + 0.05f - 0.25f * u) - 0.07f, edge * 3) * body);
      colour = Mix(colour, MakeRgb(1.0f, 0.85f, 0.10f), tail);
      break;
  }
  // Falls from 1.08 at the back to about 0.73 at the belly; for a height of 0.52 the middle line
  // gets about 0.9.
  colour = Scale(colour, 1.08f - 0.35f * Clamp01(v / (height + 0.01f) + 0.5f));  // lit from above
  colour = Scale(colour, 1.0f - 0.25f * Clamp01(fins - body));                      // fins a shade darker
  // The eye and its glint come after the shading so that they keep their full contrast.
  colour = Mix(colour, MakeRgb(0.02f, 0.02f, 0.05f), Disc(u, v, 0.62f, -0.12f, 0.07f, edge));
  colour = Mix(colour, MakeRgb(0.95f, 0.95f, 0.95f), Disc(u, v, 0.64f, -0.14f, 0.025f, edge));
  return Mix(c, colour, cover);
}

}  // namespace

// Paints from back to front: water and light, far school, distant reef, sand, weed, corals,
// mounds, fish, bubbles. Each step blends over the colour so far, so the order decides what hides
// what.
Rgba PaintCoralReef(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.36f, 0.80f, 0.88f)}, {0.4f, MakeRgb(0.08f, 0.50f, 0.70f)},
                 {1.0f, MakeRgb(0.03f, 0.26f, 0.46f)}},
                y);
  // Shafts of sunlight slanting down from the surface.
  float shaft = SmoothStep(0.52f, 0.82f, FractalNoise((x + 0.4f * y) * 7.0f, 0.5f, 201u, 3));
  // The shaft's strength depends on x + 0.4 * y alone, so it is constant along slanted lines: 0.1
  // further down, a shaft has moved 0.04 to the left.
  c = Glow(c, MakeRgb(0.55f, 0.85f, 0.80f), shaft * 0.45f * (1.0f - SmoothStep(0.0f, 0.85f, y)));
  float ripple = SmoothStep(0.55f, 0.8f, FractalNoise(x * 18.0f, y * 70.0f, 202u, 3));
  c = Glow(c, MakeRgb(0.8f, 1.0f, 1.0f), ripple * 0.7f * (1.0f - SmoothStep(0.0f, 0.07f, y)));
  // A far school of small fish, hazed by the water.
  for (int k = 0; k < 26; ++k) {
    // The last term tilts the school, setting fish lower the further right they are.
    float fx = 0.58f + 0.3f * CellRandom(k, 0, 205u), fy = 0.12f + 0.16f * CellRandom(k, 1, 205u) + 0.1f * (fx - 0.58f);
    float u = (x - fx) / 0.012f, v = (y - fy) / 0.012f;
    if (std::fabs(u) > 2.0f || std::fabs(v) > 1.0f) continue;
    // The body is an ellipse about 1.58 by 0.41 in half axes, and the wedge to its right is the
    // tail, so the school heads left. The two overlap, hence the clamp on their sum below.
    float fish = Inside(u * u / 2.5f + v * v * 6.0f - 1.0f, 0.3f) + ((u > 1.1f && u < 1.8f && std::fabs(v) < (u - 1.1f) * 0.7f) ? 1.0f : 0.0f);
    c = Mix(c, MakeRgb(0.10f, 0.38f, 0.55f), Clamp01(fish) * 0.8f);
  }
  // The reef further off: blue silhouettes.
  float far = 0.64f + 0.06f * Wander(x, 5.0f, 203u) - 0.05f * std::exp(-std::pow((x - 0.75f) / 0.12f, 2.0f));
  // Mixing from c itself lets the silhouette keep the tint of the water at its depth.
  c = Mix(c, Scale(Mix(c, MakeRgb(0.05f, 0.32f, 0.42f), 0.5f), 0.9f + 0.2f * FractalNoise(x * 30, y * 30, 204u, 3)),
          Below(y, far, px) * 0.8f);
  // Sand with the light's net of caustics.
  float sandTop = 0.80f + 0.03f * Wander(x, 3.0f, 206u);
  if (y > sandTop - 2 * px) {
    // Folding the noise gives 1 where it crosses 0.5, which traces lines rather than blobs. The
    // fifth power below thins them: 0.9 becomes 0.59, but 0.5 only 0.03.
    float caustic = 1.0f - std::fabs(2.0f * FractalNoise(x * 16.0f, y * 34.0f, 207u, 2) - 1.0f);
    Rgba sand = Scale(MakeRgb(0.78f, 0.74f, 0.58f), 0.75f + 0.4f * std::pow(caustic, 5.0f) + 0.1f * FractalNoise(x * 90, y * 90, 208u, 2));
    sand = Mix(sand, MakeRgb(0.08f, 0.40f, 0.56f), 0.35f * (1.0f - SmoothStep(sandTop, 1.0f, y)));
    c = Mix(c, sand, Below(y, sandTop, px));
  }
  // Swaying weed behind the corals.
  for (int k = 0; k < 6; ++k) {
    float root = 0.2f + 0.13f * k + 0.05f * CellRandom(k, 0, 209u);
    float height = 0.18f + 0.16f * CellRandom(k, 1, 209u);
    // Rooted a little below the sand's edge, so the weed follows the sand's contour and stands on
    // it.
    float base = sandTop + 0.03f;
    float t = (base - y) / height;
    if (t < 0.0f || t > 1.0f) continue;
    // The sway is multiplied by t, 0 at the root and 1 at the tip, so the foot stays put; k shifts
    // the phase from plant to plant.
    float cx = root + 0.03f * std::sin(t * 6.0f + k) * t;
    float half = 0.007f * (1.0f - 0.6f * t);
    c = Mix(c, Scale(MakeRgb(0.16f, 0.55f, 0.32f), 0.7f + 0.4f * t), Inside(std::fabs(x - cx) - half, px));
  }
  for (const Coral& coral : Corals()) c = DrawCoral(c, coral, x, y, px);
  for (const Mound& m : Mounds) c = DrawMound(c, m, x, y, px);
  for (const ReefFish& f : Fish) c = DrawFish(c, f, x, y, px);
  // A few rising bubbles.
  for (int k = 0; k < 9; ++k) {
    float bx = 0.47f + 0.02f * std::sin(k * 1.9f), by = 0.78f - 0.075f * k, r = 0.004f + 0.0015f * (k % 3);
    // Taking away most of the inner disc leaves a bright ring: strength 0.7 at the rim and 0.21 in
    // the middle.
    c = Mix(c, MakeRgb(0.85f, 1.0f, 1.0f), 0.7f * (Disc(x, y, bx, by, r, px) - 0.7f * Disc(x, y, bx, by, r * 0.6f, px)));
  }
  return c;
}

namespace {

struct Jelly {
  // r is the radius of the bell and the unit for all of DrawJelly's shapes; tilt is in radians,
  // and a positive one leans the crown right and trails the tentacles left.
  float cx, cy, r, tilt;
  Rgba glow;
  std::uint32_t seed;
};
const Jelly Jellies[] = {
    {0.34f, 0.30f, 0.13f, -0.25f, MakeRgb(1.0f, 0.55f, 0.75f), 401u},
    {0.74f, 0.52f, 0.09f, 0.20f, MakeRgb(0.55f, 0.75f, 1.0f), 402u},
    {0.18f, 0.70f, 0.06f, 0.10f, MakeRgb(0.75f, 0.60f, 1.0f), 403u},
    {0.86f, 0.18f, 0.05f, -0.15f, MakeRgb(1.0f, 0.70f, 0.55f), 404u},
    {0.56f, 0.82f, 0.045f, 0.30f, MakeRgb(0.60f, 1.0f, 0.90f), 405u},
};

// Adds one jellyfish: a translucent bell with a bright rim, trailing tentacles
// and frilled arms. Light adds, as it does from a glowing body.
Rgba DrawJelly(Rgba c, const Jelly& j, float x, float y, float px) {
  const float ca = std::cos(j.tilt), sa = std::sin(j.tilt);
  const float dx = x - j.cx, dy = y - j.cy;
  // u across the bell, v down its axis, both in bell radii; v = 0 at the rim.
  const float u = (dx * ca + dy * sa) / j.r, v = (-dx * sa + dy * ca) / j.r;
  // The upper limit is where the halo ends, 1.2 above its centre at v = -0.4; the lower one leaves
  // room for the tentacles.
  if (u < -1.8f || u > 1.8f || v < -1.6f || v > 4.2f) return c;
  const float edge = px / j.r;
  // The parts are joined by maximum, so crossing tentacles and arms do not add up to bright knots.
  // The colour is applied once, at the end.
  float light = 0.0f;
  // The bell: a dome, its rim scalloped.
  float dome = std::sqrt(u * u + (v * 1.25f) * (v * 1.25f) * (v < 0 ? 1.0f : 6.0f));
  float scallop = 0.04f * std::fabs(std::sin(u * 9.0f));
  // The outline lies at v = -0.8 above and, before scalloping, about 0.33 below, since the factor
  // 6 flattens the underside. The scallops bite only into the lower part.
  float bell = Inside(dome - 1.0f + (v > -0.1f ? scallop : 0.0f), edge * 1.5f);
  if (bell > 0.0f) {
    float rim = SmoothStep(0.55f, 1.0f, dome);
    // The angle is measured from the crown, and the factor 16 gives sixteen ribs to a full turn.
    // They fade out toward the rim in the next line.
    float ribs = 0.5f + 0.5f * std::cos(std::atan2(u, -v) * 16.0f);
    float inner = 0.22f + 0.45f * rim + 0.12f * ribs * (1.0f - rim);
    // Four loops of the gonads, glowing inside the bell.
    float gonad = 0.0f;
    for (int k = 0; k < 4; ++k) {
      float a = (k + 0.5f) * Pi / 2.0f;
      float gx = 0.32f * std::cos(a), gy = -0.35f + 0.12f * std::sin(a);
      float d = std::hypot(u - gx, (v - gy) * 1.4f);
      // A ring between radii 0.07 and 0.13 around each centre.
      gonad = std::max(gonad, Inside(std::fabs(d - 0.10f) - 0.03f, edge * 4));
    }
    light = std::max(light, bell * (inner + 0.2f * gonad));
  }
  // Thin tentacles from the rim and frilled oral arms from the middle.
  if (v > -0.05f) {
    for (int k = 0; k < 9; ++k) {
      float root = -0.85f + 1.7f * k / 8.0f;
      float length = 2.6f + 1.2f * CellRandom(k, 0, j.seed);
      float t = v / length;
      if (t > 1.0f) continue;
      // Each tentacle draws in by a quarter toward its tip while its sway grows from nothing at
      // the rim. The seed shifts the phase, so two jellyfish do not sway alike.
      float cx = root * (1.0f - 0.25f * t) + 0.25f * t * std::sin(v * 3.0f + k * 1.7f + j.seed);
      // The share of edge keeps the tentacles from vanishing when a bell covers few texels.
      float w = 0.018f + edge * 0.6f;
      light = std::max(light, 0.55f * (1.0f - t) * Inside(std::fabs(u - cx) - w, edge));
    }
    for (int k = 0; k < 3; ++k) {
      float root = -0.2f + 0.2f * k;
      float t = v / 2.2f;
      if (t > 1.0f) continue;
      float cx = root + 0.15f * std::sin(v * 2.4f + k * 2.1f) * t;
      // The fast sine pinches the arm's width between 0.4 and 1 of its taper, which makes the
      // frills.
      float w = 0.07f * (1.0f - 0.6f * t) * (0.7f + 0.3f * std::sin(v * 22.0f + k));
      light = std::max(light, 0.6f * (1.0f - t * t) * Inside(std::fabs(u - cx) - w, edge * 1.5f));
    }
  }
  // A soft halo around the bell.
  float halo = 0.16f * (1.0f - SmoothStep(0.5f, 1.2f, std::hypot(u, v + 0.4f)));
  return Glow(c, j.glow, Clamp01(light + halo));
}

}  // namespace

Rgba PaintJellyfish(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.04f, 0.20f, 0.34f)}, {0.55f, MakeRgb(0.02f, 0.08f, 0.18f)},
                 {1.0f, MakeRgb(0.01f, 0.03f, 0.09f)}},
                y);
  c = Glow(c, MakeRgb(0.10f, 0.35f, 0.45f), 0.5f * std::exp(-(std::pow(x - 0.45f, 2.0f) + y * y) / 0.12f));
  // Faint drifting clouds of plankton.
  c = Glow(c, MakeRgb(0.05f, 0.18f, 0.25f), SmoothStep(0.5f, 0.8f, FractalNoise(x * 4.0f, y * 4.0f, 406u, 5)));
  // Marine snow: specks, one per cell at most.
  const float cell = 0.022f;
  // The cast equals rounding down only because x and y are not negative here.
  int i = static_cast<int>(x / cell), jj = static_cast<int>(y / cell);
  if (CellRandom(i, jj, 407u) < 0.2f) {
    float sx = (i + CellRandom(i, jj, 408u)) * cell, sy = (jj + CellRandom(i, jj, 409u)) * cell;
    // Sized in texels, so the specks stay fine points at any picture size.
    float r = px * (0.6f + 1.4f * CellRandom(i, jj, 410u));
    c = Glow(c, MakeRgb(0.6f, 0.8f, 0.85f), 0.6f * Disc(x, y, sx, sy, r, px));
  }
  for (const Jelly& j : Jellies) c = DrawJelly(c, j, x, y, px);
  return c;
}
