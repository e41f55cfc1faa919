#include "survey/document/classesoptiondoc.h"

// Built on the first call, so registration at start-up finds it ready.
TClassesOptionDoc& ClassesOptionDoc()
{
    static TClassesOptionDoc famille;
    return famille;
}
