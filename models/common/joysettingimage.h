// The stored image of a joystick-setting record: int32 values at fixed offsets behind one
// check byte, kept as "JoySetting.vyj" in the model's data folder. The records of both
// families are this design over their layout:
//   using Record;
//   static constexpr size_t kImageSize, kCheckByteAt, kCheckedFrom;  the check byte at
//       kCheckByteAt covers the bytes from kCheckedFrom to the end
//   static constexpr uint8_t Record::*kCheckByte;   where the record keeps the check byte
//   static constexpr const wchar_t* kDataSubfolder;
//   static constexpr JoySettingField<Record> kFields[];
// The image carries no model or vendor identifier, and a reader checks no range.
#pragma once

#include "device/appdatafile.h"
#include "device/checksum8.h"
#include "device/lebytes.h"

#include <cstddef>
#include <cstdint>

template <class Record> struct JoySettingField {
    size_t offset;
    int32_t Record::*value;
};

template <class Layout> struct TJoySettingImage {
    using Record = typename Layout::Record;
    using Image = uint8_t[Layout::kImageSize];

    // Bytes no field covers are zero; the check byte is fresh.
    static void Build(const Record& record, Image& image) {
        for (uint8_t& byte : image)
            byte = 0;
        for (const auto& field : Layout::kFields)
            PutI32(image + field.offset, record.*field.value);
        image[Layout::kCheckByteAt] =
            Checksum8(image + Layout::kCheckedFrom,
                      static_cast<int>(Layout::kImageSize - Layout::kCheckedFrom));
    }

    static uint8_t Checksum(const Record& record) {
        Image image;
        Build(record, image);
        return image[Layout::kCheckByteAt];
    }

    // Silent: a missing, short or invalid file keeps the values as they are.
    static void Load(Record& record) {
        Image image;
        if (!ReadAppDataFile(Layout::kDataSubfolder, kFileName, image, Layout::kImageSize))
            return;
        Record scratch;
        scratch.*Layout::kCheckByte = image[Layout::kCheckByteAt];
        for (const auto& field : Layout::kFields)
            scratch.*field.value = GetI32(image + field.offset);
        if (!scratch.IsValid())
            return;
        for (const auto& field : Layout::kFields)
            record.*field.value = scratch.*field.value;
    }

    // True when the file was replaced.
    static bool Write(const Record& record) {
        Image image;
        Build(record, image);
        return WriteAppDataFile(Layout::kDataSubfolder, kFileName, image, Layout::kImageSize);
    }

    static constexpr const wchar_t* kFileName = L"JoySetting.vyj";
};
