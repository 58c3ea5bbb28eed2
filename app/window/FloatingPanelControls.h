#pragma once
// The panels that float over the chart, each hidden until shown: the second cursor readout, the
// LORAN/Decca readouts and chain choice, the small panels and the user colours' swatches.

class QMainWindow;
struct MainWindowControls;

// The cursor readout of the second chart.
void BuildSlavePanel(QMainWindow& window, MainWindowControls& c);
// The five LORAN/Decca line readouts.
void BuildLoranPanel(QMainWindow& window, MainWindowControls& c);
// The chain choice with its three corrections.
void BuildChainPanel(QMainWindow& window, MainWindowControls& c);
// CrossPanel, CheckPanel, EtaPanel, the dead-reckoning panel pnDR and the key help F1Panel.
void BuildSmallPanels(QMainWindow& window, MainWindowControls& c);
// The swatches of the seven user colours.
void BuildSwatches(QMainWindow& window, MainWindowControls& c);
