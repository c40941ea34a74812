<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>DialogPrompts</name>
    <message>
        <source>'%1' is not a valid number.</source>
        <translation>'%1' não é um número válido.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>MailExportDialog</name>
    <message>
        <source>Send by e-mail</source>
        <translation>Enviar por e-mail</translation>
    </message>
    <message>
        <source>Mail server:</source>
        <translation>Servidor de e-mail:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Para:</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
</context>
<context>
    <name>ReportDesigner</name>
    <message>
        <source>New</source>
        <translation>Novo</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inserir</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Next page</source>
        <translation>Página seguinte</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(novo)</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n página</numerusform>
            <numerusform>%n páginas</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Não é possível abrir %1: %2</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Não é possível guardar %1: %2</translation>
    </message>
    <message>
        <source>Open template</source>
        <translation>Abrir modelo</translation>
    </message>
    <message>
        <source>Templates (*.fr3);;All files (*)</source>
        <translation>Modelos (*.fr3);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Guardar modelo</translation>
    </message>
    <message>
        <source>Templates (*.fr3)</source>
        <translation>Modelos (*.fr3)</translation>
    </message>
    <message>
        <source>Report designer - %1</source>
        <translation>Editor de relatórios - %1</translation>
    </message>
</context>
<context>
    <name>ReportExportDialog</name>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>Documento PDF</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>Página HTML</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Pasta de trabalho Excel</translation>
    </message>
    <message>
        <source>XML document</source>
        <translation>Documento XML</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Texto formatado</translation>
    </message>
    <message>
        <source>BMP picture</source>
        <translation>Imagem BMP</translation>
    </message>
    <message>
        <source>JPEG picture</source>
        <translation>Imagem JPEG</translation>
    </message>
    <message>
        <source>TIFF picture</source>
        <translation>Imagem TIFF</translation>
    </message>
    <message>
        <source>GIF picture</source>
        <translation>Imagem GIF</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texto simples</translation>
    </message>
    <message>
        <source>CSV table</source>
        <translation>Tabela CSV</translation>
    </message>
    <message>
        <source>E-mail (PDF attached)</source>
        <translation>E-mail (PDF anexado)</translation>
    </message>
    <message>
        <source>Text to the printer</source>
        <translation>Texto para a impressora</translation>
    </message>
    <message>
        <source>Dot-matrix printer</source>
        <translation>Impressora matricial</translation>
    </message>
</context>
<context>
    <name>ReportPageView</name>
    <message>
        <source>The report is empty.</source>
        <translation>O relatório está vazio.</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Preview - %1</source>
        <translation>Pré-visualização - %1</translation>
    </message>
    <message>
        <source>(empty report)</source>
        <translation>(relatório vazio)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportar...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando...</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Imprimindo...</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&gt;|</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>First page</source>
        <translation>Primeira página</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Página seguinte</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Largura da página</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Página inteira</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source> Page %1 of %2 </source>
        <translation> Página %1 de %2 </translation>
    </message>
    <message>
        <source> No pages </source>
        <translation> Sem páginas </translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Point of sale %1</source>
        <translation>Ponto de venda %1</translation>
    </message>
</context>
<context>
    <name>Tf_closetable</name>
    <message>
        <source>Close Table Account</source>
        <translation>Fechar conta da mesa</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>Nome da conta</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_msgdlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mychef</name>
    <message>
        <source>Chef</source>
        <translation>Chefe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mycompany</name>
    <message>
        <source>External Company</source>
        <translation>Empresa externa</translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation>Montante :</translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_myinput</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mynotes</name>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_passdlg</name>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_posnv</name>
    <message>
        <source>Terminal:</source>
        <translation>Terminal:</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Impressora:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>Choose the terminal</source>
        <translation>Escolha o terminal</translation>
    </message>
    <message>
        <source>Cash Till</source>
        <translation>Caixa</translation>
    </message>
    <message>
        <source>Take Away</source>
        <translation>Para levar</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>Restaurante</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Invoice Control</source>
        <translation>Controlo de faturas</translation>
    </message>
    <message>
        <source>Day Close</source>
        <translation>Fecho do dia</translation>
    </message>
    <message>
        <source>Change User</source>
        <translation>Mudar de utilizador</translation>
    </message>
    <message>
        <source>Refresh All</source>
        <translation>Atualizar tudo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilitários</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Manutenção</translation>
    </message>
    <message>
        <source>Transfer data to Server</source>
        <translation>Transferir dados para o servidor</translation>
    </message>
    <message>
        <source>X : Print Current Z- Report  F1</source>
        <translation>X : Imprimir relatório Z atual  F1</translation>
    </message>
    <message>
        <source>Print Current Detail Report</source>
        <translation>Imprimir relatório detalhado atual</translation>
    </message>
    <message>
        <source>Print Old Z-Report</source>
        <translation>Imprimir relatório Z antigo</translation>
    </message>
    <message>
        <source>Print Chef Detail</source>
        <translation>Imprimir detalhe por chefe</translation>
    </message>
    <message>
        <source>Database Maintenance</source>
        <translation>Manutenção da base de dados</translation>
    </message>
    <message>
        <source>Print Invoice By No</source>
        <translation>Imprimir fatura por número</translation>
    </message>
    <message>
        <source>External Companies</source>
        <translation>Empresas externas</translation>
    </message>
    <message>
        <source>Pos List</source>
        <translation>Lista de caixas</translation>
    </message>
    <message>
        <source>Import/Export To Files</source>
        <translation>Importar/Exportar para ficheiros</translation>
    </message>
    <message>
        <source>Ftp</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Árabe</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglês</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Frensh</source>
        <translation>Francês</translation>
    </message>
    <message>
        <source>Empty Pos data</source>
        <translation>Esvaziar dados da caixa</translation>
    </message>
    <message>
        <source>Stock Refresh</source>
        <translation>Atualizar stock</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>F10 :Stock Refresh  F12 :Z-Close F1:Current Zed  F2:Printer On/Off  Ctrl+Alt+D : Design report</source>
        <translation>F10 : Atualizar stock  F12 : Fecho Z  F1 : Z atual  F2 : Impressora lig./desl.  Ctrl+Alt+D : Desenhar relatório</translation>
    </message>
    <message>
        <source>Select Pos First !!!</source>
        <translation>Selecione primeiro uma caixa !!!</translation>
    </message>
    <message>
        <source>This function is not installed on this terminal.</source>
        <translation>Esta função não está instalada neste terminal.</translation>
    </message>
    <message>
        <source>Are you sure To exit???</source>
        <translation>Tem a certeza de que quer sair???</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>Não tem permissão!!!</translation>
    </message>
    <message>
        <source>Press ok To Exit The Program...</source>
        <translation>Prima OK para sair do programa...</translation>
    </message>
</context>
<context>
    <name>Tf_selbar</name>
    <message>
        <source>Select Barcode</source>
        <translation>Escolher o código de barras</translation>
    </message>
    <message>
        <source>Bar 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tf_tableno</name>
    <message>
        <source>7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>100 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>200 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>300 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>400 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>500 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_tablenoC</name>
    <message>
        <source>Table No</source>
        <translation>Mesa n.º</translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>D</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Tf_zoom</name>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
</context>
<context>
    <name>pos::TouchKeyboard</name>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espaço</translation>
    </message>
</context>
<context>
    <name>pos::db::DatasetModel</name>
    <message>
        <source>"%1" is not a number.</source>
        <translation>"%1" não é um número.</translation>
    </message>
</context>
</TS>
