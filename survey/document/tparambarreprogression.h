#pragma once
// The automatic progress bar of generated pages: its look and its HTML,
// written in place of the "[PROGBAR]" token of the page template when
// there is one.
#include "base/tobjectwithstream.h"
#include "platform/tcolor.h"
#include "platform/tstringlist.h"
#include "survey/model/typesobjetdv.h"

#include <QString>

class TDVAnalyseModeleHTML;

class TParamBarreProgression : public TObjectWithStream
{
public:
    // The owner, when it implements `IPossesseurAnalyseModeleHTML`, gives
    // the template analysis.
    explicit TParamBarreProgression(TObject* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TParamBarreProgression"); }
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    // Every setting but the owner.
    void Assign(const TParamBarreProgression& Source);

    // The bar for Value of ValueMAX: into the template when it has the
    // token, else appended to TSL.
    void GetHTML(TStringList& TSL, qint32 Value, qint32 ValueMAX) const;
    // Puts the text, trimmed, in place of the template's token; false
    // without template or token.
    bool TraiterModele(const QString& Chaine) const;
    bool TraiterModele(const TStringList& TSL) const;
    TDVAnalyseModeleHTML* GetAnalyseModeleHTML() const;

    TObject* Owner() const { return FOwner; }
    qint32 IndexTagDansModele = -1; // the "[PROGBAR]" text item
    TPlaceImageHoriz Alignement = TPlaceImageHoriz::thCenter;
    bool IsListeBarres = true;
    qint32 WidthBarre = 200; // pixels
    QString ModeleBarre;     // image of the filled part
    QString ModeleFond;      // image of the background
    TColor CouleurBarre = 33023;
    TColor CouleurEncadre = 0xFF0000;
    TColor CouleurDeFond = 0xFFFFFF;
    TStringList ListeBarres;

private:
    TObject* FOwner;
};
