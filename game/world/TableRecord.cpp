/*
 * Defines the record base's virtual destructor out of line, in one translation unit.
 */
#include "TableRecord.h"

CTableRecord::~CTableRecord() = default;
