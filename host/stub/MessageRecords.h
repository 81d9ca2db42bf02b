// IMessageRecords: the stand-in host's private look at what a plug-in put
// into ModuleDescription.Messages, beyond what IMessageCollection tells: the
// type each item arrived with and whether the optional Key was left out.
// In-process only (never marshalled), so it needs no type library entry.
#pragma once

#include <oaidl.h>

MIDL_INTERFACE("e688a07a-0575-4280-a6e4-5618ca6f72b1")
IMessageRecords : public IUnknown {
  // index is 1-based like IMessageCollection::Item. itemType is the VARTYPE the
  // item arrived with (VT_BYREF included); keyMissing is TRUE when Key was left
  // out (VT_ERROR with DISP_E_PARAMNOTFOUND, or VT_EMPTY); key receives a copy
  // of Key as given. Any out-parameter may be null.
  virtual HRESULT STDMETHODCALLTYPE GetRecord(LONG index, VARTYPE * itemType, BOOL * keyMissing,
                                              VARIANT * key) = 0;
};
#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(IMessageRecords, 0xe688a07a, 0x0575, 0x4280, 0xa6, 0xe4, 0x56, 0x18, 0xca, 0x6f,
                0x72, 0xb1)
#endif
