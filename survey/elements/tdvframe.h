#pragma once
// One page of a frameset gathering the elements that follow it; with theme
// parts it rebuilds the respondent's identification and chosen parts from
// cookies and offers the result button.
#include "base/tlist2int.h"
#include "platform/tcolor.h"
#include "platform/tstringlist.h"
#include "survey/model/tobjetdv.h"

class TDVFrame : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVFrame, TObjetDV)
    using TObjetDV::TObjetDV;

    void SaveStream(TStream& Flx) override;
    void LoadStream(TStream& Flx) override;
    QString GetTypeObjet() const override;
    void Init(const QString& Fld) override;
    void GetHTML(TObject* Sender, TStringList& TSL, bool Tableau) override;
    int GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                 QList<TObject*>* LDV, bool InTableau, int& Index) override;
    void SetQuestionsParTheme(const TList2Int& Liste) override { TLI.Assign(Liste); }

    bool UseBodyBackGround = false;
    bool ShowTitre = false;          // not stored
    TColor BodyBackGround = 8454143; // red 255, green 255, blue 128
    bool AffInfo = false;
    bool ParTheme = false;
    // Per theme, its question count and duration, for the head banner.
    TList2Int TLI;

private:
    TStringList FTextesThemes;
};

// A theme text inside a single-quoted script string that writes HTML: its
// quotes as entities, then made safe for the string.
QString TexteThemeJvs(const QString& Texte);
