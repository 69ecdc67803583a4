// The figure rig reader: any text is either a checked rig or a RigError naming the field.
#include "FuzzLog.hpp"

#include "archery/FigureRig.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const FigureRig rig = FigureRig::Parse(text, "fuzz.json");
        for (const std::string_view kind : FigureRig::kKinds)
            rig.HelmetOutline(rig.KindOf(kind));
        for (const std::string_view order : FigureRig::kOrders)
            rig.Order(order, 0);
    } catch (const RigError&) {
    }
    return 0;
}
