// The scene's thirteen textures: two from the program's "DDS" resources, eleven
// from the JPEG pictures in the program's folder.
#include "app/win/TextureLoad.h"
#include "scene/PicturePaths.h"
#include "scene/SceneLayout.h"
#include "scene/win/SceneSetUpSteps.h"

namespace {

// In double-byte code pages a trail byte can have the value of a backslash, so finding the
// folder's end needs to know which bytes lead a pair.
bool IsSystemLeadByte(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

HRESULT LoadPicture(IDirect3DDevice9* device, const char* folder, std::size_t folderLength, const char* name,
                    IDirect3DTexture9** texture) {
  char path[ScenePathCapacity];
  if (!JoinFolderAndName(path, sizeof path, folder, folderLength, name)) return E_FAIL;
  return D3DXCreateTextureFromFileA(device, path, texture);
}

}  // namespace

// Each step runs only if the one before gave something, so a missing or empty resource ends with
// data null and no texture made. *texture must be null on entry, because the last line tells that
// case by the pointer still being null.
HRESULT App::LoadResourceTexture(IDirect3DDevice9* device, const char* name, IDirect3DTexture9** texture) {
  HRSRC found = FindResourceA(nullptr, name, "DDS");
  const DWORD size = found != nullptr ? SizeofResource(nullptr, found) : 0;
  HGLOBAL loaded = size != 0 ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data != nullptr) {
    const HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
        device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
        D3DX_FILTER_NONE, 0, nullptr, nullptr, texture);
    if (FAILED(result)) return result;
  }
  return *texture == nullptr ? E_FAIL : 0;
}

HRESULT LoadSceneTextures(App& app) {
  IDirect3DDevice9* device = app.Device;
  if (FAILED(app.LoadResourceTexture(device, "IDR_DDS_EYE.DDS", &app.EyeTexture))) return E_FAIL;
  if (FAILED(app.LoadResourceTexture(device, "IDR_DDS_0712Z.DDS", &app.BodyAtlas))) return E_FAIL;

  // The pictures sit beside the program file, never in the working directory.
  // A path that does not fit the buffer is refused rather than cut.
  char folder[ScenePathCapacity];
  // A returned length equal to the buffer size means the path was cut short, which is why the size
  // is passed on together with length.
  const DWORD length = GetModuleFileNameA(nullptr, folder, sizeof folder);
  const std::size_t folderLength = ProgramFolderLength(folder, length, sizeof folder, IsSystemLeadByte);
  if (folderLength == 0) return E_FAIL;

  // Eleven bytes hold a name such as gazouA.jpg, ten characters, and its terminating null.
  char names[PictureCount][11];
  for (int k = 0; k < PictureCount; ++k) PictureFileName(k, names[k]);

  if (FAILED(LoadPicture(device, folder, folderLength, "floor.jpg", &app.FloorTexture))) return E_FAIL;
  if (FAILED(LoadPicture(device, folder, folderLength, "block.jpg", &app.BlockTexture))) return E_FAIL;
  // The index ties file to field: k = 0 loads gazouA.jpg into PictureTextures[0], k = 8 gazouI.jpg
  // into PictureTextures[8].
  for (int k = 0; k < PictureCount; ++k)
    if (FAILED(LoadPicture(device, folder, folderLength, names[k], &app.PictureTextures[k]))) return E_FAIL;
  return 0;
}
