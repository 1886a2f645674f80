/*
 * Creates Direct3D textures under two D3DX function names, one from a JPEG file and one from a DDS
 * image in memory. The file path reads the whole file, decodes it, builds a mip chain and uploads
 * every level; the memory path parses the DDS data and uploads its single level in its own format.
 * Both copy rows through FillLevel, which allows for the pitch of the locked texture. The caller's
 * texture pointer is written only on success, and a half-filled texture is released.
 */
#include "app/win/TextureLoad.h"

#include <algorithm>
#include <new>
#include <vector>

#include "app/DdsImage.h"
#include "app/ImageMip.h"
#include "app/JpegDecode.h"
#include "app/RowCopy.h"
#include "app/win/ReleaseAndNull.h"

namespace {

// HRESULT_FROM_WIN32(0) would be S_OK, so a failure that left no error code becomes E_FAIL.
HRESULT LastErrorResult() {
  const DWORD error = GetLastError();
  return error != 0 ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

// Gives the complete file or an empty vector. Empty files and files above JpegMaxFileBytes are
// refused before memory is taken, and a read that comes up short counts as a failure.
HRESULT ReadWholeFile(const char* path, std::vector<unsigned char>* bytes) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastErrorResult();
  HRESULT result = S_OK;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) {
    result = LastErrorResult();
  } else if (size.QuadPart <= 0 || size.QuadPart > static_cast<LONGLONG>(JpegMaxFileBytes)) {
    result = E_FAIL;
  } else {
    try {
      bytes->resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      result = E_OUTOFMEMORY;
    }
    DWORD done = 0;
    if (SUCCEEDED(result) && (!ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &done, nullptr) ||
                              done != bytes->size()))
      result = E_FAIL;
  }
  CloseHandle(file);
  if (FAILED(result)) bytes->clear();
  return result;
}

// Locks one level, copies the packed rows into it and unlocks it.
HRESULT FillLevel(IDirect3DTexture9* texture, UINT level, const void* source, std::size_t rowBytes, UINT rows) {
  D3DLOCKED_RECT locked;
  const HRESULT result = texture->LockRect(level, &locked, nullptr, 0);
  if (FAILED(result)) return result;
  CopyRowsToPitch(source, rowBytes, rows, locked.pBits, static_cast<std::size_t>(locked.Pitch));
  texture->UnlockRect(level);
  return S_OK;
}

// The levels must not be empty and must run from largest to smallest, since the first one sets the
// size of the texture.
HRESULT UploadLevels(IDirect3DDevice9* device, const std::vector<PixelImage>& levels, IDirect3DTexture9** texture) {
  IDirect3DTexture9* created = nullptr;
  HRESULT result = device->CreateTexture(levels[0].Width, levels[0].Height, static_cast<UINT>(levels.size()), 0,
                                         D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &created, nullptr);
  if (FAILED(result)) return result;
  // The loop below locks one level for each image, so the two counts must agree.
  if (created->GetLevelCount() != levels.size()) {
    ReleaseAndNull(created);
    return E_FAIL;
  }
  for (UINT i = 0; i < levels.size(); ++i) {
    // X8R8G8B8 takes four bytes a pixel, so a level 256 wide has packed rows of 1024 bytes.
    result = FillLevel(created, i, levels[i].Pixels.data(), std::size_t(levels[i].Width) * 4, levels[i].Height);
    if (FAILED(result)) {
      ReleaseAndNull(created);
      return result;
    }
  }
  *texture = created;
  return S_OK;
}

}  // namespace

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice9* device, const char* path, IDirect3DTexture9** texture) {
  if (device == nullptr || path == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  D3DCAPS9 caps;
  HRESULT result = device->GetDeviceCaps(&caps);
  if (FAILED(result)) return result;

  std::vector<unsigned char> file;
  result = ReadWholeFile(path, &file);
  if (FAILED(result)) return result;
  PixelImage picture;
  result = DecodeJpeg(file.data(), file.size(), JpegMaxSide, &picture);
  // Assigning an empty vector gives the compressed bytes back before the mip chain needs its
  // memory.
  file = std::vector<unsigned char>();
  if (FAILED(result)) return result;
  // The limits are tested against the sides rounded up to a power of two: a picture 1500 wide
  // counts as 2048.
  if (RoundUpToPowerOfTwo(picture.Width) > caps.MaxTextureWidth ||
      RoundUpToPowerOfTwo(picture.Height) > caps.MaxTextureHeight)
    return D3DERR_INVALIDCALL;

  std::vector<PixelImage> levels;
  try {
    // The picture is moved from and must not be used after this call.
    BuildMipChain(std::move(picture), &levels);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return UploadLevels(device, levels, texture);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colourKey,
                                            void* imageInfo, PALETTEENTRY* palette, IDirect3DTexture9** texture) {
  if (device == nullptr || data == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  // Only the image's own size, one level and no colour key, image information or palette are
  // supported; other requests are refused rather than ignored.
  if ((width != 0 && width != D3DX_DEFAULT) || (height != 0 && height != D3DX_DEFAULT) || mipLevels != 1 ||
      colourKey != 0 || imageInfo != nullptr || palette != nullptr)
    return D3DERR_NOTAVAILABLE;
  D3DCAPS9 caps;
  HRESULT result = device->GetDeviceCaps(&caps);
  if (FAILED(result)) return result;

  DdsImage image;
  result = ParseDds(data, size, caps.MaxTextureWidth, caps.MaxTextureHeight, &image);
  if (FAILED(result)) return result;
  const D3DFORMAT own = static_cast<D3DFORMAT>(image.Format);
  // Pixels are not converted, so a caller that names a format must name the one the data already
  // has.
  if (format != D3DFMT_UNKNOWN && format != own) return D3DERR_NOTAVAILABLE;

  IDirect3DTexture9* created = nullptr;
  result = device->CreateTexture(image.Width, image.Height, 1, usage, own, pool, &created, nullptr);
  if (FAILED(result)) return result;
  // The caller chooses usage and pool, and the texture must be lockable: D3DPOOL_DEFAULT without
  // D3DUSAGE_DYNAMIC can be created but fails here, and the texture is released.
  result = FillLevel(created, 0, image.Rows, image.RowBytes, image.Height);
  if (FAILED(result)) {
    ReleaseAndNull(created);
    return result;
  }
  *texture = created;
  return S_OK;
}
