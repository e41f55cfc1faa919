/*
 * Defines the destructor where TObjetDV is complete, as std::unique_ptr requires.
 */
#include "survey/document/tdvnode.h"

#include "survey/model/tobjetdv.h"

TDVNode::~TDVNode() = default;
