// The one case rule of data names, unit by unit: ASCII letters by table,
// other UTF-16 units by their simple upper case when that is one unit too;
// surrogates stay. It sits this low so that the file system's loose-file
// lookup folds names as the data layer (foundation/data_name.h) does.
#pragma once

char16_t upper_data_name_unit(char16_t c);
