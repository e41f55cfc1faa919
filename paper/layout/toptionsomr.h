#pragma once
// The page, grid, font and box options of a paper questionnaire laid out for
// optical mark reading. Lengths are in hundredths of a millimetre (2540 to
// the inch). The options are stored in the paper-form option document and
// in an options file of their own.
#include "base/tobjlangue.h"
#include "platform/tcolor.h"
#include "platform/tfont.h"
#include "platform/tobject.h"

#include <QString>

class TStream;

// Shape of the answer boxes.
enum class TFormeCoches : qint32 { fcRect, fcRond, fcRectFin, fcCarre, fcImage, fcTexte };

class TOptionsOMR : public TObject
{
public:
    // The fonts and languages exist from the start; then `Clear`.
    TOptionsOMR();
    QString ClassName() const override { return QStringLiteral("TOptionsOMR"); }
    TOptionsOMR(const TOptionsOMR&) = delete;
    TOptionsOMR& operator=(const TOptionsOMR&) = delete;

    // The defaults; IncX, TabHautLgn and Fichier keep their values.
    void Clear();

    // Int32 length, then the fields. Reading stops at the end of the block,
    // the fields after it keeping their current values; bytes after the last
    // known field are ignored.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);
    // Int32 210, Int32 0, Int32 L + 4, then the options block. Saving keeps
    // an existing file under ".~" followed by its extension. Both remember
    // the name in Fichier.
    void SaveToFile(const QString& FileName);
    void LoadFromFile(const QString& FileName);

    TFormeCoches FormeCoches() const { return FFormeCoches; }
    void SetFormeCoches(TFormeCoches Value) { FFormeCoches = Value; }
    TObjLangue& Langues() { return FLangues; }
    const TObjLangue& Langues() const { return FLangues; }

    bool ActiverTraduction = false;
    bool ForceTailleCoche = true;
    // Drawn as the box when the shape is fcTexte, in FontCoche.
    QString TexteCoche;
    TFont FontCoche;
    // Kept for the host; nothing here reads them.
    qint32 NbTetes = 40;
    qint32 TabHautLgn = 0;
    qint32 IncX = 0; // horizontal grid step
    QString Fichier; // last options file loaded or saved
    bool ImpPaysage = false;
    bool RectoVerso = true;
    // Column width given to every table at a new layout.
    qint32 TabTailleCol = 3;
    qint32 DecalRep = 0;
    qint32 IncY = 400; // one reader row
    qint32 DecalRub = 0;
    qint32 DecalCol = 0;
    qint32 DecalQuest = 0;
    TColor CouleurRectAUR = 0; // colour of the reader boxes
    qint32 LargeurPage = 21000;
    qint32 HauteurPage = 29700;
    // One extra grid row below images and inserted texts.
    bool AugDessinBase = true;
    qint32 EspaceInterQuestionY = 500;
    qint32 PresentationDesCoches = 0; // kept for the host
    // Picture of a box when the shape is fcImage.
    QString ImageCoche;
    TFont PoliceQues;
    TFont PoliceRep;
    TFont PoliceColonnes;
    TFont PoliceRubriques;

private:
    TObjLangue FLangues;
    TFormeCoches FFormeCoches = TFormeCoches::fcRect;
};
