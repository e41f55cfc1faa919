#pragma once
#include <QtGlobal>

// The face of the questionnaire that takes a respondent record received from
// the data server: its record buffer and the refresh of its answers from it.
// The data file hands its questionnaire through this face.
class TvultarParamRecord
{
public:
    virtual ~TvultarParamRecord() = default;

    // Size in bytes of one respondent record, and the buffer holding it.
    virtual qint32 TailleIndividu() const = 0;
    virtual char* Buffer() = 0;
    // Refreshes every answer from the record buffer.
    virtual void Actualise() = 0;
};
