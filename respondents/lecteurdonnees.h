#pragma once
#include <memory>
#include <QString>

class TvultarParam;
class TvultarSaisie;

// A questionnaire (with its settings items) and its data file of one code,
// for a road that looks at the records of another level than the one it
// enters: the households' numbers as a member is stored, the members that
// wait under a number typed for a household. Such a road asks at every
// number typed and every store, so the questionnaire read stays in the
// process while its files (".P", ".Stx") are unchanged, ready for the next
// reader; the data file is opened for reading afresh each time (its index
// kept beside it, see TvultarSaisie) and closed when the reader ends. Each
// reader has its pair to itself: one asked for while another of the same
// files is in use gets a pair of its own.
class TLecteurDonnees
{
public:
    TLecteurDonnees(const QString& Questionnaire, const QString& Extension);
    ~TLecteurDonnees();
    TLecteurDonnees(TLecteurDonnees&&) noexcept;
    TLecteurDonnees& operator=(TLecteurDonnees&&) noexcept;
    TLecteurDonnees(const TLecteurDonnees&) = delete;
    TLecteurDonnees& operator=(const TLecteurDonnees&) = delete;

    // The questionnaire; null when it cannot be read.
    TvultarParam* Param() const;
    // The data file, open for reading: false when the questionnaire cannot
    // be read or the data file does not exist (nothing stored yet). Raises
    // the engine's exception naming a data file that exists but does not
    // open.
    bool Ouvre();
    // Once `Ouvre` said true.
    TvultarSaisie& Saisie() const;

    struct Paire;

private:
    std::unique_ptr<Paire> FPaire;
};
