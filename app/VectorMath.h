// Small vector, matrix and plane math in the Direct3D conventions: row vectors,
// p' = p * M, translation in the fourth row, a left-handed y-up world.
// The scene was written against the D3DX extension library; these are our own
// implementations under the same names so the scene code reads the same way.
// Every operation writes through its first argument and returns it.
#pragma once

#include <cmath>
#include <cstddef>

struct D3DXVECTOR3 {
  float x, y, z;

  D3DXVECTOR3() = default;
  constexpr D3DXVECTOR3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { x += v.x; y += v.y; z += v.z; return *this; }
  D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  D3DXVECTOR3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  D3DXVECTOR3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

using Vec3 = D3DXVECTOR3;

inline D3DXVECTOR3 operator+(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline D3DXVECTOR3 operator-(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline D3DXVECTOR3 operator-(const D3DXVECTOR3& a) { return {-a.x, -a.y, -a.z}; }
inline D3DXVECTOR3 operator*(const D3DXVECTOR3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline D3DXVECTOR3 operator*(float s, const D3DXVECTOR3& a) { return {a.x * s, a.y * s, a.z * s}; }
inline D3DXVECTOR3 operator/(const D3DXVECTOR3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline bool operator==(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return !(a == b); }

struct D3DXVECTOR4 {
  float x, y, z, w;

  D3DXVECTOR4() = default;
  constexpr D3DXVECTOR4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
};

// 16 floats, row-major; the same layout as Direct3D's D3DMATRIX, so Windows
// code may hand one to the device as it is.
struct D3DXMATRIX {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };

  D3DXMATRIX() = default;
  constexpr D3DXMATRIX(float a11, float a12, float a13, float a14,
                       float a21, float a22, float a23, float a24,
                       float a31, float a32, float a33, float a34,
                       float a41, float a42, float a43, float a44)
      : _11(a11), _12(a12), _13(a13), _14(a14),
        _21(a21), _22(a22), _23(a23), _24(a24),
        _31(a31), _32(a32), _33(a33), _34(a34),
        _41(a41), _42(a42), _43(a43), _44(a44) {}

  float& operator()(int row, int col) { return m[row][col]; }
  float operator()(int row, int col) const { return m[row][col]; }
};
static_assert(sizeof(D3DXMATRIX) == 64, "D3DXMATRIX must match D3DMATRIX");
static_assert(offsetof(D3DXMATRIX, _11) == 0 && offsetof(D3DXMATRIX, _21) == 16 &&
                  offsetof(D3DXMATRIX, _44) == 60,
              "D3DXMATRIX must match D3DMATRIX");
static_assert(sizeof(D3DXVECTOR3) == 12, "D3DXVECTOR3 must match D3DVECTOR");

// The points with a*x + b*y + c*z + d = 0.
struct D3DXPLANE {
  float a, b, c, d;

  D3DXPLANE() = default;
  constexpr D3DXPLANE(float aa, float ab, float ac, float ad) : a(aa), b(ab), c(ac), d(ad) {}
};

// ---- vectors ----

inline float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  return a->x * b->x + a->y * b->y + a->z * b->z;
}

inline D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  const D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  *out = r;
  return out;
}

inline float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

// v / |v|; the zero vector when v is zero or too short for its length to be inverted.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);

// (v.x, v.y, v.z, 1) * M.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);

// v * M.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m);

// ---- matrices ----

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);

// a * b: applying the result applies a first, then b. out may alias a or b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);

// Rotations by angle radians, clockwise when looking along the axis toward the origin.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);

// Left-handed view matrix: eye to the origin, at on the +z axis, up in the y-z half plane.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up);

// Left-handed projection; fovy is the vertical field of view in radians, aspect
// is width / height; view depth zn..zf maps to 0..1 after the divide by w.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf);

inline D3DXMATRIX operator*(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX r;
  D3DXMatrixMultiply(&r, &a, &b);
  return r;
}

// ---- planes ----

// The plane through the three points with the unit normal along (p2 - p1) x (p3 - p1).
D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                               const D3DXVECTOR3* p3);

// Reflection in the plane. The plane is normalised first, so a plane given with
// a scaled normal still gives a pure mirror.
D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane);
