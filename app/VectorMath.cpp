/*
 * Implements the out-of-line vector, matrix and plane operations. Simple transforms start from the
 * identity and overwrite a few elements, while the view, projection and mirror matrices are
 * written out whole. The view matrix and the plane builder rely on the cross, dot and normalise
 * helpers, so degenerate input reaches them as a zero vector rather than as infinities.
 */
#include "app/VectorMath.h"

#include <cmath>

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  // The length is taken before out is written, so out may be v itself, as the callers below do.
  const float length = D3DXVec3Length(v);
  const float inverse = 1.0f / length;
  // A length that is zero, or so small that its inverse overflows, cannot be
  // divided out: such a vector has no direction, and zero is the safe answer.
  if (!(length > 0.0f) || !(inverse <= 3.4028235e38f)) {
    *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return out;
  }
  *out = D3DXVECTOR3(v->x * inverse, v->y * inverse, v->z * inverse);
  return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  // A w of 1 lets the fourth row, the translation, take effect.
  const D3DXVECTOR4 p(v->x, v->y, v->z, 1.0f);
  return D3DXVec4Transform(out, &p, m);
}

D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m) {
  // The copy keeps the input intact when out and v are the same vector.
  const D3DXVECTOR4 p = *v;
  float r[4];
  for (int c = 0; c < 4; ++c) {
    r[c] = p.x * m->m[0][c] + p.y * m->m[1][c] + p.z * m->m[2][c] + p.w * m->m[3][c];
  }
  *out = D3DXVECTOR4(r[0], r[1], r[2], r[3]);
  return out;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out->m[r][c] = (r == c) ? 1.0f : 0.0f;
  }
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  // The product is gathered in a local because each input element is needed for several results.
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                  a->m[i][3] * b->m[3][j];
    }
  }
  *out = r;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  D3DXMatrixIdentity(out);
  out->_11 = sx;
  out->_22 = sy;
  out->_33 = sz;
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  D3DXMatrixIdentity(out);
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
  return out;
}

// A quarter turn takes +y to +z.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_22 = c;
  out->_23 = s;
  out->_32 = -s;
  out->_33 = c;
  return out;
}

// A quarter turn takes +z to +x, which is why the signs of the sines are swapped compared with the
// other two axes.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_13 = -s;
  out->_31 = s;
  out->_33 = c;
  return out;
}

// A quarter turn takes +x to +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  D3DXMatrixIdentity(out);
  out->_11 = c;
  out->_12 = s;
  out->_21 = -s;
  out->_22 = c;
  return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  // The order matters: z comes from the view direction, x from up and z, y from z and x. The last
  // needs no normalising, since z and x are already perpendicular unit vectors. If up is parallel
  // to the view direction, x and y become zero and the matrix flattens everything onto z.
  D3DXVECTOR3 zaxis = *at - *eye;
  D3DXVec3Normalize(&zaxis, &zaxis);
  D3DXVECTOR3 xaxis;
  D3DXVec3Cross(&xaxis, up, &zaxis);
  D3DXVec3Normalize(&xaxis, &xaxis);
  D3DXVECTOR3 yaxis;
  D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
  const D3DXVECTOR3 e = *eye;
  *out = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0.0f,
                    xaxis.y, yaxis.y, zaxis.y, 0.0f,
                    xaxis.z, yaxis.z, zaxis.z, 0.0f,
                    -D3DXVec3Dot(&xaxis, &e), -D3DXVec3Dot(&yaxis, &e), -D3DXVec3Dot(&zaxis, &e), 1.0f);
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf) {
  const float yscale = 1.0f / std::tan(fovy / 2.0f);
  const float xscale = yscale / aspect;
  // Clip w receives the view depth z, and clip z is q * (z - zn). With zn = 1 and zf = 101, q is
  // 1.01: depth 1 gives 0, and depth 101 gives 101 / 101 = 1. zn and zf must differ.
  const float q = zf / (zf - zn);
  *out = D3DXMATRIX(xscale, 0.0f, 0.0f, 0.0f,
                    0.0f, yscale, 0.0f, 0.0f,
                    0.0f, 0.0f, q, 1.0f,
                    0.0f, 0.0f, -zn * q, 0.0f);
  return out;
}

D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                               const D3DXVECTOR3* p3) {
  const D3DXVECTOR3 e1 = *p2 - *p1;
  const D3DXVECTOR3 e2 = *p3 - *p1;
  D3DXVECTOR3 n;
  // Swapping p2 and p3 flips the normal. Points on one line give a zero normal and so a plane of
  // zeros.
  D3DXVec3Cross(&n, &e1, &e2);
  D3DXVec3Normalize(&n, &n);
  *out = D3DXPLANE(n.x, n.y, n.z, -D3DXVec3Dot(&n, p1));
  return out;
}

D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane) {
  D3DXVECTOR3 n(plane->a, plane->b, plane->c);
  const float length = D3DXVec3Length(&n);
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  // A normal that cannot be inverted leaves all four coefficients zero, which makes the result the
  // identity.
  if (length > 0.0f && std::isfinite(1.0f / length)) {
    a = plane->a / length;
    b = plane->b / length;
    c = plane->c / length;
    // d is scaled along with the normal so the plane stays in place: (0, 2, 0, -4) becomes y = 2,
    // and a point at y = 5 is mirrored to 5 - 2 * (5 - 2) = -1.
    d = plane->d / length;
  }
  // p' = p - 2 (n.p + d) n
  *out = D3DXMATRIX(1.0f - 2.0f * a * a, -2.0f * b * a, -2.0f * c * a, 0.0f,
                    -2.0f * a * b, 1.0f - 2.0f * b * b, -2.0f * c * b, 0.0f,
                    -2.0f * a * c, -2.0f * b * c, 1.0f - 2.0f * c * c, 0.0f,
                    -2.0f * a * d, -2.0f * b * d, -2.0f * c * d, 1.0f);
  return out;
}
