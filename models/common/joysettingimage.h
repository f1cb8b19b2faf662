// The stored image of a joystick-setting record: int32 values at fixed offsets behind one
// check byte, kept as "JoySetting.vyj" in the model's data folder. The records of both
// families are this design over their layout:
//   using Record;
//   static constexpr size_t kImageSize, kCheckByteAt, kCheckedFrom;  the check byte at
//       kCheckByteAt covers the bytes from kCheckedFrom to the end
//   static constexpr uint8_t Record::*kCheckByte;   where the record keeps the check byte
//   static constexpr JoySettingField<Record> kFields[];
// The record keeps its file, which reads and writes the image.
// The image carries no model or vendor identifier, and a reader checks no range.
#pragma once

#include "device/appdatafile.h"
#include "device/checksum8.h"
#include "device/lebytes.h"

#include <cstddef>
#include <cstdint>

constexpr const wchar_t kJoySettingFileName[] = L"JoySetting.vyj";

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

    // Silent: a missing, short or invalid file keeps the values as they are; the file keeps
    // what it rejected for its next write.
    static void Load(Record& record, CAppDataFile& file) {
        Image image;
        file.Load(image, Layout::kImageSize,
                  [&record](const uint8_t* pImage) { return TakeIfValid(record, pImage); });
    }

    static AppDataWrite Write(const Record& record, CAppDataFile& file) {
        Image image;
        Build(record, image);
        return file.Write(image, Layout::kImageSize);
    }

private:
    // Takes the values of a stored image whose check byte matches.
    static bool TakeIfValid(Record& record, const uint8_t* pImage) {
        Record scratch;
        scratch.*Layout::kCheckByte = pImage[Layout::kCheckByteAt];
        for (const auto& field : Layout::kFields)
            scratch.*field.value = GetI32(pImage + field.offset);
        if (!scratch.IsValid())
            return false;
        for (const auto& field : Layout::kFields)
            record.*field.value = scratch.*field.value;
        return true;
    }
};
