#pragma once

// Names of table cases for parameterised tests: the case's Name with blanks made underscores.

#include <string>

struct TCaseName
{
    template<class TInfo>
    std::string operator()(const TInfo &AInfo) const
    {
        std::string name = AInfo.param.Name;
        for (char &ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    }
};
