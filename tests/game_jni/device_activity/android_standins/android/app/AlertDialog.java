package android.app;

import android.content.Context;
import android.content.DialogInterface;

public class AlertDialog implements DialogInterface {
    public static final int BUTTON_POSITIVE = DialogInterface.BUTTON_POSITIVE;
    public static final int BUTTON_NEGATIVE = DialogInterface.BUTTON_NEGATIVE;

    CharSequence message;
    DialogInterface.OnClickListener positive, negative;
    boolean dismissed;

    @Override public void dismiss() { dismissed = true; }

    public static class Builder {
        private final AlertDialog dialog = new AlertDialog();

        public Builder(Context context) {
            if (context == null) throw new NullPointerException("context");
        }
        public Builder setMessage(CharSequence message) {
            dialog.message = message;
            return this;
        }
        public Builder setPositiveButton(CharSequence text, DialogInterface.OnClickListener listener) {
            dialog.positive = listener;
            return this;
        }
        public Builder setNegativeButton(CharSequence text, DialogInterface.OnClickListener listener) {
            dialog.negative = listener;
            return this;
        }
        // A dialog is shown on the user-interface thread only.
        public AlertDialog show() {
            if (Thread.currentThread() != TestAccess.uiThread) throw new IllegalStateException("a dialog shown off the UI thread");
            TestAccess.shown.add(dialog);
            return dialog;
        }
    }
}
