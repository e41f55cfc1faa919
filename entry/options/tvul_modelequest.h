#pragma once
// Named style templates of questions (fonts, background colours and brush
// styles, outline) and their list, kept in the entry options.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"
#include "platform/tcanvas.h"
#include "platform/tcolor.h"
#include "platform/tfont.h"

#include <QString>

class TVUL_ModeleQuest : public TObjectWithStream
{
public:
    TVUL_ModeleQuest();
    QString ClassName() const override { return QStringLiteral("TVUL_ModeleQuest"); }

    // One Int32 length and a sub-block read field by field while bytes
    // remain; a record older than the column font gives it the answer font.
    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;

    // Copies the look and NomOrigine; the name and the temporary flag stay.
    void Assign(const TVUL_ModeleQuest* Src);
    // Same look (fonts compared with their names without case); names are
    // not compared.
    bool Identique(const TVUL_ModeleQuest& Modele) const;
    static QString NomToNomTemp(const QString& Chaine);
    static QString NomTmpToNom(const QString& Chaine);

    void SetPoliceQuestion(const TFont& Value) { PoliceQuestion.Assign(Value); }
    void SetPoliceReponse(const TFont& Value) { PoliceReponse.Assign(Value); }
    void SetPoliceColonne(const TFont& Value) { PoliceColonne.Assign(Value); }

    QString Nom;
    QString NomOrigine;
    bool isTemporaire = false;
    TColor CoulFondQuest = clWhite;
    TColor CoulFondRep = clWhite;
    TBrushStyle CoulFQuestStyle = TBrushStyle::bsSolid;
    TBrushStyle CoulFRepStyle = TBrushStyle::bsSolid;
    TFont PoliceQuestion;
    TFont PoliceReponse;
    TFont PoliceColonne;
    // Pen style ordinal of the outline; 0 is a solid line.
    qint32 StyleContour = 0;
    TColor CoulContour = clBlack;
};

class TListModeleQuest : public TTypedListWithStream<TVUL_ModeleQuest>
{
public:
    QString ClassName() const override { return QStringLiteral("TListModeleQuest"); }

    // A template that fails to read is dropped without a word.
    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;

    // First template whose name matches without case; -1 when none.
    int IndexOfNom(const QString& Nom) const;
    // Appends a copy of Value named Nom (Value's own name when Nom is empty);
    // -1 and nothing added when Value is null.
    int AddCopie(const TVUL_ModeleQuest* Value, const QString& Nom);
    // Copies every template of Source.
    void AssignModeles(const TListModeleQuest& Source);

    QString NomFichier;
};
