// The cruise stroke: the fish's muscle. From where its target lies it picks a
// tail-beat period and a bend amplitude, drives the head bend and the body
// twist through two damped springs, and writes the bend and a nominal speed
// into the history rings from which the spine is shaped.
#pragma once

struct Fish;

constexpr int StrokePeriodMin = 25;  // hundredths of a second
constexpr int StrokePeriodMax = 75;

// The tail-beat period for a steering length m: 75 below 20, falling linearly
// from 50 at 20 to 30 just below 100, 25 from 100 on.
int StrokePeriodForSteering(float steeringLength);

// A period slowed by 20 near a boundary, kept within 25..75.
int SlowedStrokePeriod(int period);

// The turn gain and the stroke amplitude of a period.
float StrokeTurnGain(int period);
float StrokeAmplitude(int period);

// The weakening of the first half-beat of a behaviour: 0.58 at 25 up to 1.0 at 75.
float FirstHalfBeatFactor(int period);

// How much of the turn a fish at this speed may use: 0 up to 10, 1 above 20.
float SteeringSpeedFactor(float speed);

// The behaviour step of one simulation step: advance the behaviour timer,
// choose the cruise again when the behaviour has run out, then run the stroke
// routine of the current behaviour. h is the step length in seconds.
void RunBehaviourStep(Fish& fish, float h);
