#pragma once
// A reading of a study's data file of its own: the same questionnaire file
// and data file as a data file object in use, but other objects. Reading a
// stored respondent through the objects entry is filling would replace the
// answers of the respondent being entered (its user information and the
// data file's current respondent too) by the one read, and the next store
// would write those.
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

class TLectureSeparee
{
public:
    // Opens, read-only, the questionnaire and the data file of `source`;
    // the screens keep the order `source`'s questionnaire shows them in (its
    // shuffles included), the closed questions its score rules. Raises
    // Exception when either cannot be opened.
    explicit TLectureSeparee(TvultarSaisie& source);
    ~TLectureSeparee();
    TLectureSeparee(const TLectureSeparee&) = delete;
    TLectureSeparee& operator=(const TLectureSeparee&) = delete;

    // Respondent n (1-based) read into the reading's own questionnaire.
    // Raises Exception when the data file holds no such respondent.
    TvultarParam& Lit(qint32 n);
    TvultarParam& Param() { return FParam; }
    TvultarSaisie& Saisie() { return FSaisie; }

private:
    // Declared first: the data file refers to it until it is closed.
    TvultarParam FParam;
    TvultarSaisie FSaisie;
};
