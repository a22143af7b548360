#pragma once

#include <string>
#include <typeinfo>

namespace Corvane::Tools {

// The readable, namespace-qualified name of a C++ type ("CvAds", "Corvane::Tools::CvAction").
class CvTypeName {
public:
    static std::string Of(const std::type_info& type);
};

}  // namespace Corvane::Tools
