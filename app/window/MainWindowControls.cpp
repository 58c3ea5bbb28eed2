/*
 * Pairs the members of MainWindowControls with their own spellings as text, so code that holds
 * only a name string can reach the widget. The NAMED macro builds each pair from a single mention
 * of the member, so the text and the pointer cannot drift apart. The list itself is written by
 * hand, so a member added to the struct is absent from the result until it is also listed in
 * NamedControls. The pointers are read at the moment of the call, so the result is only useful
 * after BuildMainWindowControls has filled the struct.
 */
#include "app/window/MainWindowControls.h"

// Each member converts to QWidget*, which needs its class whole.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

// The # operator turns the member's identifier into a string literal, so NAMED(ExitBtn) becomes
// {"ExitBtn", ExitBtn}. The literal has static storage, so the const char* stays valid after the
// vector is returned. The typed pointer in the second half is converted to QWidget* implicitly.
#define NAMED(member) {#member, member}

// Each call returns a fresh vector holding copies of the pointers, not references to the members,
// so a member reassigned later is not reflected in a vector taken earlier. A member that is still
// nullptr yields a pair with a null widget rather than being skipped, so a caller walking the list
// must check for null before use.
std::vector<std::pair<const char*, QWidget*>> MainWindowControls::NamedControls() const
{
    // The groups follow the header's order: tool bar, chart, side panel, the seven tool dialog
    // pages, floating panels, swatches, then the symbol, line and route bars. A missing or
    // misplaced name is easiest to find by comparing group by group against the struct. Duplicates
    // are not detected, so listing a member twice returns two pairs for the same widget.
    return {
        NAMED(ToolBar1), NAMED(ExitBtn), NAMED(Daylight), NAMED(DispMode), NAMED(S52Btn),
        NAMED(Show2DBtn), NAMED(Show3DBtn), NAMED(WeatherBtn), NAMED(RadarBtn), NAMED(ZoomInBtn),
        NAMED(ZoomPanel), NAMED(ZoomOutBtn), NAMED(Wbtn), NAMED(Abtn), NAMED(Bbtn), NAMED(Cbtn),
        NAMED(Dbtn), NAMED(Ebtn), NAMED(Fbtn), NAMED(Gbtn), NAMED(AutoBtn), NAMED(QueryBtn),
        NAMED(BearingBtn), NAMED(Arpa1Btn), NAMED(Arpa2Btn), NAMED(AisBtn), NAMED(EventMarkBtn),
        NAMED(RouteBtn), NAMED(TrackBtn), NAMED(SymbolBtn), NAMED(ToolBtn), NAMED(ckHide),

        NAMED(CM93),

        NAMED(MainPanel), NAMED(CM93mini), NAMED(TimeLabel), NAMED(WpPanel), NAMED(paintXTE),
        NAMED(PaintCrs), NAMED(txXTE), NAMED(txDev), NAMED(boxETA), NAMED(pnETA), NAMED(txDTGend),
        NAMED(txETA), NAMED(txTTG), NAMED(boxCTS), NAMED(txCTS), NAMED(txCTS2), NAMED(txDTGwp),
        NAMED(ToolDlg), NAMED(Notice), NAMED(TrackBevel), NAMED(TrackPanel), NAMED(btnTrack),
        NAMED(txTrack), NAMED(DepthBevel), NAMED(DepthPanel), NAMED(DepthLabel), NAMED(txDpt),
        NAMED(cmbDepthSave), NAMED(CursPanel), NAMED(txCursor), NAMED(txCursLat), NAMED(txCursLon),
        NAMED(txCurs3D), NAMED(txCursEBL), NAMED(txCursVRM), NAMED(btnPosition), NAMED(btnBearNm),
        NAMED(ckHide2), NAMED(GpsPanel), NAMED(txSats), NAMED(txGPS), NAMED(txLat), NAMED(txLon),
        NAMED(txCOG), NAMED(txHDT), NAMED(txSOG), NAMED(txSTW), NAMED(WindBevel), NAMED(WindPanel),
        NAMED(txWndSpd), NAMED(txWndDir), NAMED(udMiniSpeed), NAMED(edMiniSpeed), NAMED(pnMiniAuto),
        NAMED(btnMiniAuto),

        NAMED(TabSetup), NAMED(txLanguage), NAMED(cmbLanguage), NAMED(cmbSetup), NAMED(udMonitor),
        NAMED(edMonitor), NAMED(ckAltNight), NAMED(ckRouteLeg), NAMED(ckHints), NAMED(ckScreenKeyb),
        NAMED(ckLoranPos), NAMED(ckDeccaPos), NAMED(cbSetupAlarm), NAMED(ckAlarmGps),
        NAMED(ckAlarmWp), NAMED(ckAlarmXte), NAMED(ckAlarmSafety), NAMED(ckAlarmWarning),

        NAMED(TabChart), NAMED(txShallow), NAMED(udShallowCont), NAMED(edShallowCont),
        NAMED(txSafety), NAMED(udSafety), NAMED(edSafety), NAMED(txDeep), NAMED(udDeepCont),
        NAMED(edDeepCont), NAMED(udFwd), NAMED(edFwd), NAMED(udSector), NAMED(edSector),
        NAMED(txResolution), NAMED(udResolution), NAMED(edResolution), NAMED(txDptUnit),
        NAMED(cmbDepthUnit), NAMED(cklChart), NAMED(gbPres), NAMED(rbBase), NAMED(rbStd),
        NAMED(rbFull),

        NAMED(TabBoat), NAMED(txBoatOff), NAMED(tbBoatOff), NAMED(txBoatSens), NAMED(tbBoatSens),
        NAMED(gbBoatVector), NAMED(udBoatVector), NAMED(edBoatVector), NAMED(rbVectorMin),
        NAMED(rbVectorNm), NAMED(gbBoatConv), NAMED(ckTrack2Route), NAMED(txBoatConv),
        NAMED(udBoatConv), NAMED(edBoatConv), NAMED(txLane), NAMED(udWpLane), NAMED(edWpLane),
        NAMED(ckShowLane), NAMED(txWpRadius), NAMED(udWpRadius), NAMED(edWpRadius),
        NAMED(txBoatMag), NAMED(udBoatMag), NAMED(edBoatMag),

        NAMED(Tab3D), NAMED(tx3Ddata), NAMED(cmb3Ddata), NAMED(tx3DPal), NAMED(cmb3DPal),
        NAMED(tx3DFrom), NAMED(ud3DFrom), NAMED(ed3DFrom), NAMED(tx3DTo), NAMED(ud3DTo),
        NAMED(ed3DTo), NAMED(gb3DCont), NAMED(ck3DCont), NAMED(tx3DCont), NAMED(ud3DCont),
        NAMED(ed3DCont), NAMED(cmb3DCont), NAMED(ck3DRelief), NAMED(ck3DMark), NAMED(btn3DCheck),
        NAMED(ud3DDepth), NAMED(ed3DDepth), NAMED(gb3DTide), NAMED(tx3DPrediction), NAMED(txTide),
        NAMED(btn3DTide), NAMED(tx3DTideCorr), NAMED(ud3DTide), NAMED(ed3DTide), NAMED(gb3DDot),
        NAMED(rb3DDot5), NAMED(rb3DDot10), NAMED(rb3DDot20),

        NAMED(TabData), NAMED(gbDataBase), NAMED(ckDbA), NAMED(ckDbB), NAMED(ckDbC), NAMED(ckDbD),
        NAMED(ckDbE), NAMED(ckDbF), NAMED(gbDisplayData), NAMED(ckDbxA), NAMED(ckDbxB),
        NAMED(ckDbxC), NAMED(ckDbxD), NAMED(ckDbxE), NAMED(ckDbxF), NAMED(rgDataData),
        NAMED(cklDataCopy), NAMED(gbDataSelection), NAMED(rbDataAll), NAMED(rbDataShown),
        NAMED(ckDataArea), NAMED(dtCopyFrom), NAMED(ckDataPass), NAMED(btnDataExecute),
        NAMED(btnDataInfo), NAMED(btnFiles), NAMED(pnFiles), NAMED(lbFiles), NAMED(btnFilesOk),
        NAMED(btnFilesAllDel), NAMED(btnFilesSelDel),

        NAMED(TabLog), NAMED(gbLogFile), NAMED(ckLogActive), NAMED(txLogInterval),
        NAMED(cbLogInterval), NAMED(boxLogData), NAMED(dtLogDate), NAMED(btnLogLog),
        NAMED(btnLogRoute), NAMED(gbHistory), NAMED(btnReplay), NAMED(btnAisDb), NAMED(btnAisLog),
        NAMED(btnScreenshots),

        NAMED(TabAis), NAMED(txAisRange), NAMED(cmbAisRange), NAMED(txTrackTime),
        NAMED(cmbAisTrack), NAMED(ckAisTracks), NAMED(ckAisNames), NAMED(gbCpa), NAMED(txCpaDist),
        NAMED(udCpaDist), NAMED(edCpaDist), NAMED(txCpaTime), NAMED(cmbCpaTime), NAMED(ckCpaShow),
        NAMED(ckAisWarnings), NAMED(ckAisMsgs), NAMED(ckAisLog),

        NAMED(SlavePanel), NAMED(txCursor2), NAMED(txCursLat2), NAMED(txCursLon2),
        NAMED(txCurs3D2), NAMED(txCursEBL2), NAMED(txCursVRM2), NAMED(btnPosition2),
        NAMED(btnBearNm2), NAMED(LoranPanel), NAMED(txLn1), NAMED(txLnVal1), NAMED(txLn2), NAMED(txLnVal2), NAMED(txLn3),
        NAMED(txLnVal3), NAMED(txLn4), NAMED(txLnVal4), NAMED(txLn5), NAMED(txLnVal5),
        NAMED(ChainPanel), NAMED(cmbLoran), NAMED(btnChainOk), NAMED(csRedCorr),
        NAMED(csGreenCorr), NAMED(csPurpleCorr), NAMED(CrossPanel), NAMED(edCross),
        NAMED(CheckPanel), NAMED(EtaPanel), NAMED(txEtaEta), NAMED(pnDR), NAMED(csDRcrs),
        NAMED(csDRspd), NAMED(F1Panel), NAMED(gbF1), NAMED(F1Text),

        NAMED(imgRed), NAMED(imgBlue), NAMED(imgGreen), NAMED(imgYellow), NAMED(imgMagenta),
        NAMED(imgBlack), NAMED(imgOrange),

        NAMED(SymbBar), NAMED(btnSyDel), NAMED(btnSyEdit), NAMED(btnSyDraw), NAMED(btnSyOk),
        NAMED(SyBtn1), NAMED(SyBtn2), NAMED(SyBtn3), NAMED(SyBtn4), NAMED(SyBtn5), NAMED(SyBtn6),
        NAMED(SyBtn7), NAMED(SyBtn8), NAMED(SyBtn9), NAMED(SyBtn10), NAMED(SyBtn11),
        NAMED(SyBtn12), NAMED(SyBtn13), NAMED(SyBtn14), NAMED(SyBtn15), NAMED(SyBtn16),
        NAMED(SyBtn17), NAMED(SymbSelBtn), NAMED(SymbSelection),

        NAMED(LineBar), NAMED(btnLiList), NAMED(btnLiDel), NAMED(btnLiEdit), NAMED(btnLiDraw),
        NAMED(btnLiOk), NAMED(btnLine), NAMED(btnPoly), NAMED(btnCircle), NAMED(btnRect),

        NAMED(RouteBar), NAMED(btnPrintRt), NAMED(btnListRt), NAMED(btnCalcRt), NAMED(btnCopyRt),
        NAMED(btnAddRt), NAMED(btnPickRt), NAMED(btnDelRt), NAMED(btnChangeRt), NAMED(btnDrawRt),
        NAMED(btnSar), NAMED(btnRtOk), NAMED(VoyPlanPanel),
    };
}

#undef NAMED
