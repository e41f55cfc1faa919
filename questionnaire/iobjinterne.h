#pragma once
#include "questionnaire/iquestionowner.h"

#include <functional>
#include <memory>

class TvultarParam;

// The memo-text and metadata side stores as the questionnaire drives them:
// the questions' view plus opening and closing. The stores themselves are
// built on a questionnaire and a data file, so they live in a later library;
// it hands the questionnaire its makers at start-up (`SetFabriquesObjInterne`).
class IObjInterneMemoText : public IQuestionMemoTextStore
{
public:
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    // The data file passes its own mode on: a read-only data file never
    // writes side values either.
    virtual void SetReadOnly(bool /*value*/) {}
};

class IObjInterneMetaDatas : public IQuestionMetaDataStore
{
public:
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    // The data file passes its own mode on: a read-only data file never
    // writes side values either.
    virtual void SetReadOnly(bool /*value*/) {}
};

using TFabriqueObjMemoText = std::function<std::unique_ptr<IObjInterneMemoText>(TvultarParam& owner)>;
using TFabriqueObjMetaDatas = std::function<std::unique_ptr<IObjInterneMetaDatas>(TvultarParam& owner)>;
