/*
 * Turns a vertex-processing kind into Direct3D creation flags, used both to create the device and
 * to ask the application about it.
 */
#include "app/win/DeviceSettings.h"

DWORD BehaviourFlagsOf(VertexProcessingKind kind) {
  switch (kind) {
    case VertexProcessingSoftware:
      return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    case VertexProcessingMixed:
      return D3DCREATE_MIXED_VERTEXPROCESSING;
    case VertexProcessingHardware:
      return D3DCREATE_HARDWARE_VERTEXPROCESSING;
    case VertexProcessingPureHardware:
      // A pure device is valid only together with hardware vertex processing.
      return D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
    default:
      return 0;
  }
}
