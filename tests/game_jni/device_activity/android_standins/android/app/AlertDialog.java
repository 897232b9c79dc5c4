package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.view.View;
import android.view.WindowManager;

// A dialog over an activity. While it shows, the activity's window has lost the focus (and the
// system shows the bars over an immersive window); dismissing it gives the focus back. Showing
// one for an activity that is finishing or destroyed throws BadTokenException.
public class AlertDialog implements DialogInterface {
    public static final int BUTTON_POSITIVE = DialogInterface.BUTTON_POSITIVE;
    public static final int BUTTON_NEGATIVE = DialogInterface.BUTTON_NEGATIVE;

    final Context context;
    CharSequence title, message;
    View view;
    DialogInterface.OnClickListener positive, negative;
    DialogInterface.OnCancelListener cancelListener;
    boolean cancelable = true;
    boolean showing, dismissed, cancelled;

    AlertDialog(Context context) { this.context = context; }

    public boolean isShowing() { return showing; }

    @Override public void dismiss() {
        if (!showing) return;
        showing = false;
        dismissed = true;
        if (context instanceof Activity) ((Activity) context).onWindowFocusChanged(true);
    }

    @Override public void cancel() {
        if (!showing) return;
        cancelled = true;
        if (cancelListener != null) cancelListener.onCancel(this);
        dismiss();
    }

    // A button of the dialog: its listener runs, then the dialog is dismissed.
    void click(DialogInterface.OnClickListener listener, int which) {
        if (listener != null) listener.onClick(this, which);
        dismiss();
    }

    public static class Builder {
        private final AlertDialog dialog;

        public Builder(Context context) {
            if (context == null) throw new NullPointerException("context");
            dialog = new AlertDialog(context);
        }
        public Builder setTitle(CharSequence title) {
            dialog.title = title;
            return this;
        }
        public Builder setMessage(CharSequence message) {
            dialog.message = message;
            return this;
        }
        public Builder setView(View view) {
            dialog.view = view;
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
        public Builder setOnCancelListener(DialogInterface.OnCancelListener listener) {
            dialog.cancelListener = listener;
            return this;
        }
        public Builder setCancelable(boolean cancelable) {
            dialog.cancelable = cancelable;
            return this;
        }
        // A dialog is shown on the user-interface thread only, for an activity still running.
        public AlertDialog show() {
            if (Thread.currentThread() != TestAccess.uiThread) throw new IllegalStateException("a dialog shown off the UI thread");
            if (dialog.context instanceof Activity) {
                Activity owner = (Activity) dialog.context;
                if (owner.finished || owner.destroyed)
                    throw new WindowManager.BadTokenException("Unable to add window -- token is not valid; is your activity running?");
                owner.onWindowFocusChanged(false);
                android.view.TestAccess.systemShowsBars(owner.getWindow(), false);
            }
            dialog.showing = true;
            TestAccess.shown.add(dialog);
            return dialog;
        }
    }
}
