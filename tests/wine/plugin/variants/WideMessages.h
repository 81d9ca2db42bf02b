// The message collections of the wide module description: one whose Add
// takes (Item, [optional] Key, [optional] Before, [optional] After) by
// reference, and one whose Add requires a key, which the plug-in (adding
// without a key) must refuse.
#pragma once

#include <vector>

#include "StandInVariants.h"
#include "com/ComObject.h"
#include "com/DualDispatch.h"
#include "tests/wine/plugin/variants/RefusedDescriptions.h"

namespace tandrel::variants {

class WideMessageCollection final
    : public com::ComObject<WideMessageCollection, com::DualDispatch<IWideMessageCollection>> {
 public:
  WideMessageCollection() = default;
  ~WideMessageCollection() override;

  STDMETHODIMP get_Item(VARIANT* index, VARIANT* item) override;
  STDMETHODIMP Remove(VARIANT* index) override;
  STDMETHODIMP get_Count(LONG* count) override;
  STDMETHODIMP Add(VARIANT* item, VARIANT* key, VARIANT* before, VARIANT* after) override;
  STDMETHODIMP get_LeftOut(LONG index, LONG* count) override;

 private:
  struct Record {
    VARIANT item;  // dereferenced
    LONG leftOut;  // how many of Key, Before, After were left out
  };
  // The 0-based position of 1-based index, or -1.
  long Position(VARIANT* index) const;

  std::vector<Record> records_;
};

// Add's DISPID (StandInVariants.idl).
inline constexpr DISPID kKeyedAddId = 1;

class KeyedMessageCollection final
    : public com::ComObject<KeyedMessageCollection,
                            CountingDispatch<IKeyedMessageCollection, kKeyedAddId>> {
 public:
  KeyedMessageCollection() = default;

  STDMETHODIMP Add(VARIANT item, BSTR key) override;
  STDMETHODIMP get_Count(LONG* count) override;

 private:
  LONG count_ = 0;
};

}  // namespace tandrel::variants
